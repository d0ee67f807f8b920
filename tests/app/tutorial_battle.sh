#!/usr/bin/env bash
# A new player's first tutorial battle on the headless client: from a fresh writable folder the
# splash takes the server list of the local game server and plays the first battle on the
# first-battle database, driven by its story and a scripted tap on the guided card, to its
# closing texts and the start screen. Checks the scenes and the battle's phases in the log, the
# guided cast, the screenshots and the stored "FTUE_Battle_0".
#   tutorial_battle.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work"
mkdir -p "$work/shots"
source "$here/tests/peers/peers.sh"
trap stop_peers EXIT
start_game_server "$work" || exit 1
write_peer_settings "$work/settings.txt"

timeout 240 "$client" --resources "$resources" --writable "$work/writable" --placeholders \
  --settings "$work/settings.txt" --script "$here/tests/fixtures/app/tutorial_battle.script" \
  --screenshots "$work/shots" --shot-every 1000 --log-level info >"$work/run.log" 2>&1 ||
  { rc=$?; echo "FAIL: the client failed with exit $rc (124: out of time; see $work/run.log)"; grep -E "script line|cannot write|no frame|could not be written|Sanitizer|runtime error|Tracer caught" "$work/run.log" | head -20; exit 1; }
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
for line in "reached BattleScene" "battle tutorial: awaiting the guided touch" "battle tutorial: guided cast" \
  "reached WelcomeScene"; do
  grep -q "$line\$" "$work/run.log" || fail "no \"$line\""
done
# The phases in their order; the first battle has no preparation and no result screen.
phases=$(sed -n 's/.*battle scene: \(.*\)$/\1/p' "$work/run.log" | paste -sd, -)
[ "$phases" = "opening,fighting,after battle,cleared" ] || fail "phases: $phases"
# An empty frame compresses to about 2 KB: a picture of the field or a text is far larger.
for shot in 01-start 02-guided-cast 03-mid-fight 04-closing-text 05-end; do
  size=$(stat -c %s "$work/shots/$shot.png" 2>/dev/null || echo 0)
  [ "$size" -gt 10000 ] || fail "$shot.png missing or empty"
done
grep "TranslationDirector: no text for" "$work/run.log" && fail "a key shown without its text"
grep -A1 "<key>FTUE_Battle_0</key>" "$work/writable/UserDefault.xml" 2>/dev/null | grep -q "<string>1</string>" ||
  fail "FTUE_Battle_0 not stored"
[ "$failures" = 0 ] && echo "tutorial battle: played from the splash to the start screen"
exit $((failures > 0))
