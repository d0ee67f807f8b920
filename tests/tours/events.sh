#!/usr/bin/env bash
# A returning player claims an event's gift from the hub's events window: checks that
# gift/receiveGiftTask for the reached goal reached the game server, that the server's world holds
# the goal as claimed and its 500 coins paid, and that the screen shows the raised coins.
#   events.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
tour_player '{"exp":"5000","coins":1000}'

tour_play events warning 240
save_world "$work/world.json" || fail "no world from the game server"
expect_reached "$work/client.log" MapScene CGameEventTaskLayer
tour_checks "requests and world" "$work/requests.json" "$work/world.json" <<'JS'
const { me: p, param, of, check, done } = require(process.env.TOUR_CHECKS);
const claims = of('gift/receiveGiftTask');
check(claims.length === 1 && param(claims[0], 'giftId') === '8001',
      `one claim of goal 8001: ${claims.map((r) => param(r, 'giftId')).join(' ') || 'none'}`);
const goal = p && p.events.welcome && p.events.welcome.goals.find((g) => g.TaskID === '8001');
check(goal && goal.claimed, 'goal 8001 not claimed in the world');
check(p && p.coins === 1500, `the world's coins: ${p && p.coins}, not 1500`);
done();
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "events tour: an event's gift claimed from the hub"
