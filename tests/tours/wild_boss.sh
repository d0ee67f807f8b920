#!/usr/bin/env bash
# A wild dungeon explored from the map hub until its boss, five times over: a returning player who
# has explored the wild dungeon once opens it and turns the knob nineteen times; the game server
# meets the boss on every fourth exploration and draws a team of skill cards otherwise (a new front
# row each time, so that the battles show the sample world's skills cast), and every fight is
# fought to its result. Checks the explorations and their results, that the server's world holds
# the dungeon won and the explorations made, and that the roulette named the boss and the panel
# shows the dungeon won.
#   wild_boss.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click \
  --energy 200 || exit 1
# A full first group (the fixture's strongest card and four starting heroes whose skills the wild
# teams show too seldom: 17, 45, 47 and 50), and one exploration of the wild dungeon 3 made
# before; energy for nineteen more (8 each).
peer_player '{"group":["5001","5201","5204","5206","5207","0","0","0","0","0"],"wildDraws":{"3":1}}' ||
  fail "the game server took no player"

play_recorded "$here/tests/tours/wild_boss.script" "$work/shots" "$work/client.log" "$work/requests.json" info 360
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene WildeDungeonLevelLayer BattlePreloadLayer
[ "$(grep -c "battle scene: cleared" "$work/client.log")" = 19 ] || fail "not nineteen battles to their end"

node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const param = (r, key) => (r.params.find((p) => p[0] === key) || [])[1];
// Each exploration, then its fight's result; the first fight won (it opens the auto battle).
const wild = seen.filter((r) => r.module === 'monster').map((r) => `${r.action}:${param(r, 'dungeon_id')}`);
let ok = wild.join(' ') === Array(19).fill('randMonster:3 pkAfter:3').join(' ');
if (!ok) console.log(`wild requests: ${wild.join(' ')}`);
const first = seen.find((r) => r.module === 'monster' && r.action === 'pkAfter');
if (!first || param(first, 'is_win') !== 'true') { console.log('the first fight was not won'); ok = false; }
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
process.exit(ok ? 0 : 1);
JS

# The server's world: twenty explorations made, and the wild dungeon won.
save_world "$work/world.json" || fail "no world from the peer"
node - "$work/world.json" <<'JS' || fail "the world does not hold the wild dungeon won"
const p = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).players['1001'];
const entry = (p.progress || []).find((e) => e.DungeonId === '3') || { end_list: [] };
const won = entry.end_list.find((l) => l.id === '3' && !['0', '8'].includes(l.pk_level));
if (!won || p.wildDraws['3'] !== 20) { console.log(JSON.stringify({ progress: p.progress, draws: p.wildDraws })); process.exit(1); }
JS

expect_script_drawn "$work/shots" "$here/tests/tours/wild_boss.script"
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "wild boss tour: wild explorations from the hub met monsters and the dungeon's boss, each fought to its result"
