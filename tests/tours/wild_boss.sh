#!/usr/bin/env bash
# A wild dungeon's boss from the map hub: a returning player who has explored the wild dungeon
# three times (the game server meets the boss on every fourth exploration) opens it, turns the
# knob, meets the boss and fights it to the result, and comes back to the dungeon's panel. Checks
# the exploration and the result requests, that the server's world holds the dungeon won and the
# fourth exploration, and that the roulette named the boss and the panel shows the dungeon won.
#   wild_boss.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click \
  --energy 100 || exit 1
# A full first group (the fixture's two cards and three of the starting heroes), and three
# explorations of the wild dungeon 3 made before.
peer_player '{"group":["5001","5002","5201","5202","5203","0","0","0","0","0"],"wildDraws":{"3":3}}' ||
  fail "the game server took no player"

play_recorded "$here/tests/tours/wild_boss.script" "$work/shots" "$work/client.log" "$work/requests.json" info 300
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene WildeDungeonLevelLayer BattlePreloadLayer
phases=$(battle_phases "$work/client.log")
[ "$phases" = "opening,preparation,fighting,after battle,result,cleared" ] || fail "battle phases: $phases"

node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const param = (r, key) => (r.params.find((p) => p[0] === key) || [])[1];
const wild = seen.filter((r) => r.module === 'monster')
  .map((r) => `${r.action}:${param(r, 'dungeon_id')}${r.action === 'pkAfter' ? ':' + param(r, 'is_win') : ''}`);
let ok = wild.join(' ') === 'randMonster:3 pkAfter:3:true';
if (!ok) console.log(`wild requests: ${wild.join(' ')}`);
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
process.exit(ok ? 0 : 1);
JS

# The server's world: the fourth exploration made, and the wild dungeon won.
peer_world "$work/world.json" || fail "no world from the peer"
node - "$work/world.json" <<'JS' || fail "the world does not hold the wild dungeon won"
const p = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).players['1001'];
const entry = (p.progress || []).find((e) => e.DungeonId === '3') || { end_list: [] };
const won = entry.end_list.find((l) => l.id === '3' && !['0', '8'].includes(l.pk_level));
if (!won || p.wildDraws['3'] !== 4) { console.log(JSON.stringify({ progress: p.progress, draws: p.wildDraws })); process.exit(1); }
JS

expect_script_drawn "$work/shots" "$here/tests/tours/wild_boss.script"
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "wild boss tour: a wild exploration met the dungeon's boss, fought and won from the hub"
