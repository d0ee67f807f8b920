#!/usr/bin/env bash
# A new player's first tutorial battle on the headless client: from a fresh writable folder the
# splash takes the server list of the local game server and plays the first battle on the
# first-battle database, driven by its story and a scripted tap on the guided card, through the
# two boss phases (the titan dragon, then the dragon) to its closing texts and the start screen.
# Checks the scenes and the battle's phases in the log, the guided cast, the bosses' entrances,
# the screenshots and the stored "FTUE_Battle_0".
#   tutorial_battle.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_client_run
mkdir -p "$work/shots"
start_game_server "$work" || exit 1
write_peer_settings "$work/settings.txt"

# The dragon's phase runs to the battle's time limit: about 7000 frames on the fixed clock.
CLIENT_SECONDS=280 run_client "$work/run.log" --writable "$work/writable" --settings "$work/settings.txt" \
  --script "$here/tests/fixtures/app/tutorial_battle.script" --screenshots "$work/shots" --shot-every 1000 \
  --log-level info || client_aborted "$work/run.log"
for line in "reached BattleScene" "battle tutorial: awaiting the guided touch" "battle tutorial: guided cast" \
  "reached WelcomeScene"; do
  grep -q "$line\$" "$work/run.log" || fail "no \"$line\""
done
# The phases in their order: the fight, then one fight for each boss; the first battle has no
# preparation and no result screen.
phases=$(battle_phases "$work/run.log")
[ "$phases" = "opening,fighting,after battle,fighting,after battle,fighting,after battle,cleared" ] ||
  fail "phases: $phases"
# Each boss phase built its boss after the fight before it (the views ask for their armatures by
# the boss's folder; the battle's preload asks for the titan's once before).
for boss in titandragon dragon; do
  awk -v dir="Boss/$boss/" '/battle scene: after battle/ { after = 1 } after && index($0, dir) { found = 1 }
    END { exit !found }' "$work/run.log" || fail "no $boss phase"
done
# A picture of the field or a text, one for each of the script's screenshots.
expect_drawn "$work/shots" 01-start 02-guided-cast 03-mid-fight 04-titan-talk 05-titan-fight 06-dragon-talk \
  07-dragon-fight 08-end
expect_texts "$work/run.log"
grep -A1 "<key>FTUE_Battle_0</key>" "$work/writable/UserDefault.xml" 2>/dev/null | grep -q "<string>1</string>" ||
  fail "FTUE_Battle_0 not stored"
end_client_run "tutorial battle: played from the splash to the start screen"
