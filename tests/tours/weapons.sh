#!/usr/bin/env bash
# Weapons in a fight from the map hub, in runs of weapons.script: the first group's five heroes wear
# the weapons of the kinds 1 to 5, then (the same player again) of the kinds 6 to 9, then both sets
# in other slots, and each run fights the hydra (the second dungeon's level 203), whose five parts
# stand one in front of each hero, to its result: a long fight of many normal attacks. A weapon acts
# on a chance and a dungeon's battle is seeded from the clock, so a kind may stay idle in both of
# its runs: up to four more runs then arm the kinds still idle in the first slots, whose heroes
# attack most, until each has acted. Checks that each of the nine kinds took effect (the battle
# log's line of a weapon's act, from the slot of the hero that wears it), that every fight and its
# result reached the game server, and the pictures of each run.
#   weapons.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click \
  --energy 200 || exit 1

heroes=(5001 5002 5208 5209 5211)
progress='"progress":[{"DungeonId":"1","type":"1","ing_id":"199","end_list":[
  {"id":"101","pk_level":"2","score":"5000"},{"id":"102","pk_level":"2","score":"5000"},{"id":"103","pk_level":"2","score":"5000"}]},
  {"DungeonId":"2","type":"1","ing_id":"203","end_list":[
  {"id":"201","pk_level":"2","score":"5000"},{"id":"202","pk_level":"2","score":"5000"}]}]'
group='"group":["5001","5002","5208","5209","5211","0","0","0","0","0"]'

# arm RUN KIND...: the five heroes wear these kinds in their slots (0 none), then the run.
arm() {
  local run=$1 cards="" i
  shift
  local kinds=("$@")
  for i in "${!heroes[@]}"; do cards+="${cards:+,}{\"id\":\"${heroes[$i]}\",\"level\":30,\"weapon\":${kinds[$i]}}"; done
  peer_player "{\"exp\":\"5000\",$group,$progress,\"cards\":[$cards]}" || { fail "$run: the game server took no player"; return; }
  # Each run starts at the server list.
  rm -rf "$work/writable" && prepare_writable "$work/writable"
  play_recorded "$here/tests/tours/weapons.script" "$work/$run" "$work/$run.log" "$work/$run-requests.json" info 300
  grep -E "script line" "$work/$run.log" && fail "$run: a step of the tour did not happen"
  expect_reached "$work/$run.log" MapScene DungeonLevelsLayer BattlePreloadLayer
  [ "$(battle_phases "$work/$run.log")" = "opening,preparation,fighting,after battle,result,cleared" ] ||
    fail "$run: the fight did not end: $(battle_phases "$work/$run.log")"
  expect_pictures "$work/$run.log" "$work/$run" "$here/tests/tours/weapons.script"
  # The world against the screen at the end of this run, before the next one changes it.
  check_world
  WORLD_LOGS=()
}

# Each kind in two runs and two slots: some heroes attack seldom.
runs=(first second third fourth)
declare -A worn=([first]="1 2 3 4 5" [second]="6 7 8 9 0" [third]="5 4 3 2 1" [fourth]="9 8 7 6 0")
for run in "${runs[@]}"; do arm "$run" ${worn[$run]}; done

# The kinds that have not acted yet (from any slot: the checks below judge the slot).
idle_kinds() {
  local kind run
  for kind in 1 2 3 4 5 6 7 8 9; do
    for run in "${runs[@]}"; do
      grep -qE "battle: side 0 slot [0-4] weapon $kind acts" "$work/$run.log" 2>/dev/null && continue 2
    done
    echo "$kind"
  done
}
for more in 1 2 3 4; do
  idle=($(idle_kinds))
  [ ${#idle[@]} -gt 0 ] || break
  while [ ${#idle[@]} -lt 5 ]; do idle+=(0); done
  run=more$more
  runs+=("$run")
  worn[$run]="${idle[*]:0:5}"
  arm "$run" ${worn[$run]}
done

worn_json=$(for run in "${runs[@]}"; do echo "\"$run\": [${worn[$run]// /, }],"; done)
tour_checks "the weapons' acts and the fights" "$work/${runs[-1]}-requests.json" <<JS
const fs = require('fs');
const { of, param, check, done } = require(process.env.TOUR_CHECKS);
// The kinds each run's slots wore, and the kinds that acted from the slot that wore them.
const runs = { $worn_json };
const acted = new Set();
for (const [run, kinds] of Object.entries(runs)) {
  const log = fs.readFileSync('$work/' + run + '.log', 'utf8');
  for (const m of log.matchAll(/battle: side 0 slot (\d) weapon (\d+) acts/g)) {
    check(kinds[Number(m[1])] === Number(m[2]), run + ': weapon ' + m[2] + ' acted from slot ' + m[1]);
    acted.add(Number(m[2]));
  }
}
for (let kind = 1; kind <= 9; ++kind) check(acted.has(kind), 'weapon ' + kind + ' never acted');
const fights = of('dungeon/pk').filter((r) => param(r, 'guanka_id') === '203');
const results = of('dungeon/pkAfter').filter((r) => param(r, 'guanka_id') === '203');
const played = Object.keys(runs).length;
check(fights.length === played && results.length === played,
  fights.length + ' fights and ' + results.length + ' results of level 203 in ' + played + ' runs');
done();
JS
end_client_run "weapons tour: each of the nine weapon kinds took effect in fights from the hub"
