#!/usr/bin/env bash
# Tour: a returning player's first login of a later day opens the sign-in page over the map hub;
# the player signs, and the reply is lost after the game server signed the day: the screen says
# the network failed and keeps the day signable, so the player signs again, and the server refuses
# (120040) with its text on the screen. The refusal changes nothing: the world counts one signed
# day with its reward paid, and the screen credited nothing. The next login (login_again.script)
# shows the player what the world holds, which the end's world check compares.
#   refuse_sign_in_twice.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/refusal.sh"
refusal_player '{"exp":"800","dayFirstLogin":"1"}'
tour_lose signin doit || fail "the game server would lose no reply"

tour_play refuse_sign_in_twice warning
expect_reached "$work/client.log" MapScene CGameNewTaskLayer
tour_checks "requests" "$work/requests.json" <<'JS'
const { param, of, check, done } = require(process.env.TOUR_CHECKS);
const signs = of('signin/doit');
check(signs.length === 2 && param(signs[0], 'taskId') === param(signs[1], 'taskId') && signs[0].lost && !signs[1].lost,
      `two signs of one day, the first reply lost: ${JSON.stringify(signs.map((r) => [param(r, 'taskId'), r.lost]))}`);
done();
JS
expect_readable 02-lost "网络连接失败，请稍后再试。"
expect_readable 03-refused "今天已经签到过了。"
# The refusal changed nothing after the first sign: one day signed on the server, none on the screen.
save_holdings "$work/holdings-refused.json" || fail "the game server's holdings after the refusal"
SCREEN=$(screen_state "$work/client.log") tour_checks "the signed day" "$work/requests.json" \
  "$work/holdings-refused.json" "$work/holdings-before.json" <<'JS'
const { world: after, before, check, done } = require(process.env.TOUR_CHECKS);
check(after.signIn.days === before.signIn.days + 1 && after.signIn.today,
      `sign-in: ${JSON.stringify(before.signIn)} -> ${JSON.stringify(after.signIn)}`);
const screen = process.env.SCREEN && JSON.parse(process.env.SCREEN);
for (const key of ['coins', 'gems', 'energy', 'dust']) {
  check(screen && screen[key] === before[key], `the screen's ${key}: ${screen && screen[key]}, not the ${before[key]} before`);
}
done();
JS
expect_pictures "$work/client.log" "$work/shots"
# The first run's screen lags the world by the lost reply until the player logs in again.
forget_world_logs
play_script "$here/tests/tours/login_again.script" "$work/again" "$work/again.log" warning || client_failed "$work/again.log"
expect_pictures "$work/again.log" "$work/again"
end_client_run "refused sign-in: the day signed twice, the second refused, from the hub"
