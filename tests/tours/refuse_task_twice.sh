#!/usr/bin/env bash
# Tour: a returning player claims a finished task's reward from the hub's task window, and the
# claim's reply is lost after the game server paid it: the screen says the network failed and
# keeps the task claimable, so the player claims again, and the server refuses the second claim
# (120030) with its text on the screen. The refusal changes nothing: the world holds one claim
# and its 500 coins, and the screen credited nothing. The next login (login_again.script) shows
# the player what the world holds, which the end's world check compares.
#   refuse_task_twice.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/refusal.sh"
refusal_player '{"exp":"5000","coins":1000}'
tour_lose task taskreward || fail "the game server would lose no reply"

tour_play refuse_task_twice warning 240
expect_reached "$work/client.log" MapScene CGameGeneralNoticeFrameLayer
tour_checks "requests" "$work/requests.json" <<'JS'
const { param, of, check, done } = require(process.env.TOUR_CHECKS);
const claims = of('task/taskreward');
check(claims.length === 2 && claims.every((r) => param(r, 'TaskID') === '1001') && claims[0].lost && !claims[1].lost,
      `two claims of task 1001, the first reply lost: ${JSON.stringify(claims.map((r) => [param(r, 'TaskID'), r.lost]))}`);
done();
JS
expect_readable 04-lost "网络连接失败，请稍后再试。"
expect_readable 05-refused "奖励已经领取过了。"
# The refusal changed nothing after the first claim: one claim paid on the server, none on the screen.
save_holdings "$work/holdings-refused.json" || fail "the game server's holdings after the refusal"
SCREEN=$(screen_state "$work/client.log") tour_checks "the claim" "$work/requests.json" \
  "$work/holdings-refused.json" "$work/holdings-before.json" <<'JS'
const { world: after, before, check, done } = require(process.env.TOUR_CHECKS);
check(after.coins === before.coins + 500, `the world's coins: ${before.coins} -> ${after.coins}, not one claim's 500 more`);
check(after.tasksClaimed.filter((t) => t === '1001').length === 1, `claimed: ${after.tasksClaimed}`);
const screen = process.env.SCREEN && JSON.parse(process.env.SCREEN);
check(screen && screen.coins === before.coins, `the screen's coins: ${screen && screen.coins}, not the ${before.coins} before`);
done();
JS
expect_pictures "$work/client.log" "$work/shots"
# The first run's screen lags the world by the lost reply until the player logs in again.
forget_world_logs
play_script "$here/tests/tours/login_again.script" "$work/again" "$work/again.log" warning || client_failed "$work/again.log"
expect_pictures "$work/again.log" "$work/again"
end_client_run "refused task claim: a task claimed twice, the second refused, from the hub"
