#!/usr/bin/env bash
# Tour: a new player plays the first game and goes straight into the first dungeon's first level
# (fresh_first_fight.script): the fresh world is the one a new account starts with, the first
# dungeon open at its first level, 30 energy, the login's holdings and the first group's front row
# full (the fixture's two cards and three starting heroes), and no player is prepared. Checks the screens reached, the requests (the registration, the fight and its won
# result for level 101), that the world charged the level's energy and recorded the win, that the
# result showed the win, and the pictures.
#   fresh_first_fight.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
begin_peer_run "${FIRST_GAME_PEER_OPTIONS[@]}" || exit 1
save_world "$work/world-before.json" || fail "the game server's world"

CLIENT_SECONDS=300 tour_play fresh_first_fight info 240
expect_reached "$work/client.log" ChooseCommander MapScene DungeonLevelsLayer BattlePreloadLayer
[ "$(battle_phases "$work/client.log")" = "opening,preparation,fighting,after battle,result,cleared" ] ||
  fail "the battle's phases: $(battle_phases "$work/client.log")"
expect_saw "$work/client.log" 胜利 离开
tour_checks "requests" "$work/requests.json" <<'JS'
const { inOrder, done } = require(process.env.TOUR_CHECKS);
inOrder(['user/register', 'map/index', 'group/get', ['dungeon/pk', { dungeon_id: '1', guanka_id: '101' }],
         ['dungeon/pkAfter', { is_win: 'true', dungeon_id: '1', guanka_id: '101' }]]);
done();
JS
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the world" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const { me, check, done } = require(process.env.TOUR_CHECKS);
check(me && me.energy === 25, `energy: ${me && me.energy}, not 30 less the level's 5`);
const dungeon = me && (me.progress || []).find((d) => String(d.DungeonId) === '1');
const won = dungeon && (dungeon.end_list || []).find((l) => String(l.id) === '101');
check(won && String(won.pk_level) !== '0' && String(won.pk_level) !== '8' && dungeon.ing_id === '102',
      `dungeon 1 after the win: ${JSON.stringify(dungeon)}`);
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/fresh_first_fight.script"
end_client_run "fresh first fight: a new player from the first game into the first level's fight, won"
