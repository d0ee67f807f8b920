#!/usr/bin/env bash
# The main road end to end against the local peers (tests/fixtures/app/road.script): from the map
# hub into the first dungeon, its first level fought on auto to the result screen, back to the
# hub on the dungeon's open panel, then sweeps of one and of ten, and the ranked arena opened from
# its entrance further east. Checks the screens reached, the game server's requests in
# order (the fight, its result, the two sweeps with their times), every screenshot, and that no
# key was shown without its text.
#   main_road.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run "${ROAD_PEER_OPTIONS[@]}" || exit 1
road_peer_overrides || { echo "FAIL: the road's player was not set up"; exit 1; }
mkdir -p "$work/shots"

play_recorded "$here/tests/fixtures/app/road.script" "$work/shots" "$work/run.log" "$work/requests.json" info 300
grep -E "script line" "$work/run.log" && fail "a step of the road did not happen"

expect_reached "$work/run.log" MapScene DungeonLevelsLayer BattlePreloadLayer CGameMopUpLayer PVPDungeonLayer
phases=$(battle_phases "$work/run.log")
[ "$phases" = "opening,preparation,fighting,after battle,result,cleared" ] || fail "battle phases: $phases"

# The road's requests after the login chain, in order, each signed.
node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const param = (r, key) => (r.params.find((p) => p[0] === key) || [])[1];
const road = seen.filter((r) => r.module === 'dungeon')
  .map((r) => `${r.action}${r.action === 'pkrush' ? ':' + param(r, 'times') : ''}:${param(r, 'guanka_id')}`);
const expected = 'pk:101 pkAfter:101 pkrush:1:101 pkrush:10:101';
let ok = road.join(' ') === expected;
if (!ok) console.log(`dungeon requests: ${road.join(' ')}\n expected: ${expected}`);
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
process.exit(ok ? 0 : 1);
JS

expect_script_drawn "$work/shots" "$here/tests/fixtures/app/road.script"
expect_screenshots "$work/shots"
expect_shaders "$work/run.log"
expect_texts "$work/run.log"
end_client_run "main road: hub, dungeon level on auto, result, hub, sweeps of one and of ten, ranked arena"
