#!/usr/bin/env bash
# The badge store from the hub: a returning player whose first daily task and first task of its
# own are finished (a fresh player's) sees the task button's badge, which the game server's counts
# (notice/notice) put there, claims both tasks in the task window and sees the badge go. Checks
# that the counts were asked, both claims and the badge's clearing reached the game server, the
# world holds both tasks claimed, and the log's badge lines: the task button's badge shown at the
# hub and hidden after the claims.
#   task_badge.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
tour_player '{"exp":"5000","coins":1000}'

tour_play task_badge info 240
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene CGameGeneralNoticeFrameLayer
grep -q "badge notify_task_all shown" "$work/client.log" || fail "the task button showed no badge"
sed -n '/badge notify_task_all shown/,$p' "$work/client.log" | grep -q "badge notify_task_all hidden" ||
  fail "the task button's badge stayed after the claims"
save_world "$work/world.json" || fail "no world from the game server"
tour_checks "requests and world" "$work/requests.json" "$work/world.json" <<'JS'
const { me: p, of, param, inOrder, check, done } = require(process.env.TOUR_CHECKS);
const claims = of('task/taskreward').map((r) => param(r, 'TaskID'));
check(claims.join(' ') === '3001 1001', `claims: ${claims.join(' ') || 'none'}, not 3001 1001`);
inOrder(['notice/notice', ['task/taskreward', { TaskID: '3001' }], ['notice/clear', { notice: 'notify_day' }],
         ['task/taskreward', { TaskID: '1001' }], ['notice/clear', { notice: 'notify_task' }]]);
check(p && ['1001', '3001'].every((id) => p.tasks[id] && p.tasks[id].claimed), 'both tasks claimed in the world');
done();
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "task badge tour: the task button's badge shown for finished tasks and gone after their claims, from the hub"
