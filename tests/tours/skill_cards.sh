#!/usr/bin/env bash
# The skill cards from the map hub: a returning player whose first level of the first dungeon is
# won fights the second with the starting heroes whose skills the enemy teams seldom cast (52, 34,
# 25, 69 and 16 in front, 7 in reserve), casting them by taps, and returns to the hub. Checks that
# the fight and its result reached the game server and that each of the four aimed or instant
# skills was cast.
#   skill_cards.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click \
  --energy 100 || exit 1
# The six at level 8, a match for the level's skill cards, so that the fight lasts.
peer_player '{"group":["5219","5218","5217","5220","5216","5221","0","0","0","0"],
  "cards":[{"id":"5216","level":8},{"id":"5217","level":8},{"id":"5218","level":8},{"id":"5219","level":8},
    {"id":"5220","level":8},{"id":"5221","level":8}],
  "progress":[{"DungeonId":"1","type":"1","ing_id":"102","end_list":[{"id":"101","pk_level":"2","score":"5000"}]}]}' ||
  fail "the game server took no player"

tour_play skill_cards info 300
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene DungeonLevelsLayer BattlePreloadLayer

tour_checks "requests" "$work/requests.json" <<'JS'
const { requests, param, check, done } = require(process.env.TOUR_CHECKS);
const fights = requests.filter((r) => r.module === 'dungeon').map((r) => `${r.action}:${param(r, 'guanka_id')}`);
check(fights.join(' ') === 'pk:102 pkAfter:102', `dungeon requests: ${fights.join(' ')}`);
done();
JS
for skill in 16 34 25 52; do
  grep -qE "battle: side 0 slot [0-9] casts skill $skill " "$work/client.log" || fail "skill $skill never cast"
done

expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/skill_cards.script"
end_client_run "skill cards tour: the starting heroes' aimed and answering skills cast by taps in a fight from the hub"
