#!/usr/bin/env bash
# The world boss from the map hub: a returning player with boss fights left slides the map east,
# opens the world boss's dungeon, fights the boss from its card to the result and comes back to
# the boss's panel. Checks the fight's requests in order (the status, boss/hitBossBefore, the
# damage in boss/hitBossAfter, the status again), that the server's boss lost that damage and
# counts the player's hit, and that the card shows the hit and the HP left.
#   world_boss.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click \
  --energy 100 --boss-fights 3 || exit 1
# A full first group (the fixture's two cards and three starting heroes with skills 46, 67 and 68,
# which the wild teams seldom cast), and a world boss that one fight cannot fell.
peer_player '{"group":["5001","5002","5205","5212","5213","0","0","0","0","0"],
  "worldBoss":{"hp":300000,"maxHP":300000}}' || fail "the game server took no player"

play_recorded "$here/tests/tours/world_boss.script" "$work/shots" "$work/client.log" "$work/requests.json" info 300
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene BossDungeonLevelLayer BattlePreloadLayer
phases=$(battle_phases "$work/client.log")
[ "$phases" = "opening,preparation,fighting,after battle,result,cleared" ] || fail "battle phases: $phases"

node - "$work/requests.json" >"$work/damage.txt" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const param = (r, key) => (r.params.find((p) => p[0] === key) || [])[1];
const boss = seen.filter((r) => r.module === 'boss');
const actions = boss.map((r) => `${r.action}:${param(r, 'dungeon_id')}`);
let ok = actions.join(' ') === 'current:5 hitBossBefore:5 hitBossAfter:5 current:5';
if (!ok) console.error(`boss requests: ${actions.join(' ')}`);
const after = boss.find((r) => r.action === 'hitBossAfter');
const damage = after ? parseInt(param(after, 'hitHP'), 10) : NaN;
if (!(damage > 0) || param(after, 'bossId') !== '4001') { console.error(`boss/hitBossAfter: ${after && JSON.stringify(after.params)}`); ok = false; }
for (const r of seen) if (!r.signOk) { console.error(`unsigned ${r.module}/${r.action}`); ok = false; }
console.log(damage);
process.exit(ok ? 0 : 1);
JS

# The server's boss lost the damage reported, and counts the player's one hit.
save_world "$work/world.json" || fail "no world from the peer"
node - "$work/world.json" "$(cat "$work/damage.txt")" <<'JS' || fail "the world boss did not take the hit"
const boss = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).worldBoss;
const damage = parseInt(process.argv[3], 10);
if (!boss || boss.hp !== Math.max(0, boss.maxHP - damage) || boss.hits['1001'] !== 1) {
  console.log(`boss ${JSON.stringify(boss)} after ${damage}`);
  process.exit(1);
}
JS

expect_script_drawn "$work/shots" "$here/tests/tours/world_boss.script"
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "world boss tour: the world boss fought from its card, its damage kept by the server and shown on the card"
