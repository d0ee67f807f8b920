#!/usr/bin/env bash
# The level-up popup after a battle, from the map hub (level_up.script): a returning player at 995
# experience (level 5, 1000 the next step) wins the first dungeon's first level, which brings the
# fight's 5 energy (the level's own) as experience; back at the hub the popup shows level 6 and its 600 coins. Checks
# the won fight's result on the game server, the world's experience and the level's coins, the
# popup on the screen, and the pictures.
#   level_up.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click \
  --energy 100 || exit 1
# 5 experience short of level 6; a full first group; the first dungeon won.
peer_player '{"exp":"995","group":["5001","5002","5201","5202","5203","0","0","0","0","0"],
  "progress":[{"DungeonId":"1","type":"1","ing_id":"199","end_list":[{"id":"101","pk_level":"2","score":"5000"},
    {"id":"102","pk_level":"2","score":"5000"},{"id":"103","pk_level":"2","score":"5000"}]}]}' ||
  fail "the game server took no player"
save_world "$work/world-before.json" || fail "the game server's world"

tour_play level_up info 300
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene DungeonLevelsLayer BattlePreloadLayer CGameLevelUpLayer
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the level reached" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const { me, was, of, param, check, done } = require(process.env.TOUR_CHECKS);
const won = of('dungeon/pkAfter').filter((r) => param(r, 'guanka_id') === '101' && param(r, 'is_win') === 'true');
check(won.length === 1, `${won.length} won results of level 101`);
check(me.exp === 1000 && me.coins === was.coins + 600, `experience ${me.exp}, coins ${was.coins} -> ${me.coins}`);
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/level_up.script"
end_client_run "level-up tour: a won battle raised the player's level and the popup showed it, from the hub"
