#!/usr/bin/env bash
# A returning player claims a finished task's reward from the hub's task window: checks that
# task/taskreward for the finished task reached the game server, that the server's world holds
# the task as claimed and its 500 coins paid, and that the screen shows the raised coins.
#   tasks.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
tour_player '{"exp":"5000","coins":1000}'

tour_play tasks warning 240
save_world "$work/world.json" || fail "no world from the game server"
expect_reached "$work/client.log" MapScene CGameGeneralNoticeFrameLayer
tour_checks "requests and world" "$work/requests.json" "$work/world.json" <<'JS'
const { me: p, param, of, check, done } = require(process.env.TOUR_CHECKS);
const claims = of('task/taskreward');
check(claims.length === 1 && param(claims[0], 'TaskID') === '1001',
      `one claim of task 1001: ${claims.map((r) => param(r, 'TaskID')).join(' ') || 'none'}`);
check(p && p.tasks['1001'] && p.tasks['1001'].claimed, 'task 1001 not claimed in the world');
check(p && p.coins === 1500, `the world's coins: ${p && p.coins}, not 1500`);
done();
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "tasks tour: a finished task's reward claimed from the hub"
