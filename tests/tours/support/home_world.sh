# What the tours of the home base share, sourced after tests/client_run.sh (brings in
# support/tour.sh):
#   home_start SCRIPT NAME      plays a script of this folder from the start screen to its end
#                               (the requests so far into $work/NAME-requests.json, its pictures
#                               into $work/NAME, its log into $work/NAME.log)
#   world_check NAME JS         reads the game server's world into $work/NAME-world.json and runs
#                               JS with node: `world` holds it, `me` the player 1001, `requests`
#                               the requests received so far, sent(ACTION) the parameters of each
#                               request of "module/action"; the check fails the tour when JS throws
# Bash only; needs node.

source "$here/tests/tours/support/tour.sh"

home_start() {
  local script=$1 name=$2
  play_recorded "$here/tests/tours/$script" "$work/$name" "$work/$name.log" "$work/$name-requests.json" \
    warning 240
  expect_pictures "$work/$name.log" "$work/$name"
}

world_check() {
  local name=$1
  save_world "$work/$name-world.json" || { fail "$name: the game server's world could not be read"; return; }
  HOME_CHECK=$2 tour_checks "$name: the world or the requests" "$work/$name-requests.json" "$work/$name-world.json" \
    <<'JS'
const t = require(process.env.TOUR_CHECKS);
try {
  new Function('world', 'me', 'requests', 'sent', 'assert', process.env.HOME_CHECK)(t.world, t.me, t.requests, t.sent, require('assert'));
} catch (e) {
  t.problem(e.message);
}
t.done();
JS
}
