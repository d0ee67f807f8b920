#!/usr/bin/env bash
# The reward list box from the map hub (reward_list.script): a returning player whose event goal
# "Three wins" (8002) is reached claims its gift of 20 gems and 50 dust in the events window; the
# box lists both rewards and closes. Checks the one gift/receiveGiftTask for 8002, the world's goal
# claimed and both rewards credited, the box and its rewards on the screen, and the pictures.
#   reward_list.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
# The goal's three wins made.
tour_player '{"exp":"5000","eventSteps":{"8002":3}}' "$work/world-before.json"

tour_play reward_list info
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene CGameEventTaskLayer CGameShowRewardMsgLayer
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the claim" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const { me, was, of, param, check, done } = require(process.env.TOUR_CHECKS);
const claims = of('gift/receiveGiftTask');
check(claims.length === 1 && param(claims[0], 'giftId') === '8002',
      `claims: ${claims.map((r) => param(r, 'giftId')).join(' ') || 'none'}, not 8002`);
const goal = Object.values(me.events).flatMap((e) => e.goals).find((g) => g.TaskID === '8002');
check(goal && goal.claimed, 'goal 8002 not claimed in the world');
check(me.cash === was.cash + 20 && me.dust === was.dust + 50,
      `gems ${was.cash} -> ${me.cash}, dust ${was.dust} -> ${me.dust}`);
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/reward_list.script"
end_client_run "reward list tour: a claim of two rewards listed both in the reward box, from the hub"
