#!/usr/bin/env bash
# The main road's boss level from the map hub: a returning player whose first two levels of the
# first dungeon are won opens the dungeon, picks the boss level (103, the slime 1201), fights it to
# the result and returns to the hub. Checks that the fight and its result reached the game server,
# that the server's world holds the level won, and that the screens show the fight, the win and
# the level's row won.
#   boss_level.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click \
  --energy 100 || exit 1
# A full first group (the fixture's two cards and three starting heroes with skills 53, 54 and 59,
# which the wild teams seldom cast) and the dungeon's first two levels won, the boss level open.
peer_player '{"group":["5001","5002","5208","5209","5211","0","0","0","0","0"],
  "progress":[{"DungeonId":"1","type":"1","ing_id":"103","end_list":[
    {"id":"101","pk_level":"2","score":"5000"},{"id":"102","pk_level":"2","score":"5000"}]}]}' ||
  fail "the game server took no player"

play_recorded "$here/tests/tours/boss_level.script" "$work/shots" "$work/client.log" "$work/requests.json" info 300
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene DungeonLevelsLayer BattlePreloadLayer
phases=$(battle_phases "$work/client.log")
[ "$phases" = "opening,preparation,fighting,after battle,result,cleared" ] || fail "battle phases: $phases"

node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const param = (r, key) => (r.params.find((p) => p[0] === key) || [])[1];
const fights = seen.filter((r) => r.module === 'dungeon')
  .map((r) => `${r.action}:${param(r, 'guanka_id')}${r.action === 'pkAfter' ? ':' + param(r, 'is_win') : ''}`);
let ok = fights.join(' ') === 'pk:103 pkAfter:103:true';
if (!ok) console.log(`dungeon requests: ${fights.join(' ')}`);
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
process.exit(ok ? 0 : 1);
JS

# The server's world: the boss level won, with its best rank.
save_world "$work/world.json" || fail "no world from the peer"
node - "$work/world.json" <<'JS' || fail "the world does not hold the boss level won"
const world = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
const entry = (world.players['1001'].progress || []).find((e) => e.DungeonId === '1') || { end_list: [] };
const level = entry.end_list.find((l) => l.id === '103');
if (!level || ['0', '8'].includes(level.pk_level)) { console.log(JSON.stringify(entry)); process.exit(1); }
JS

expect_script_drawn "$work/shots" "$here/tests/tours/boss_level.script"
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "boss level tour: the first dungeon's boss level fought from the hub, won and kept by the server"
