#!/usr/bin/env bash
# Tour: a returning player buys the shop's gem offer from the map hub, and the game server commits
# the purchase but cuts its reply halfway (/__control/lose, mode cut). The screen says the network
# failed and shows the holdings it had, while the world holds the bought gem and 42 gems fewer;
# the player's next login (login_again.script) reads the player again, and the end's world check
# finds the screen equal to the world.
#   lost_reply.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/refusal.sh"
refusal_player '{"cash":50}'
tour_lose mall buy cut || fail "the game server would lose no reply"

tour_play lost_reply warning
expect_reached "$work/client.log" MapScene ShopItemView
tour_checks "requests" "$work/requests.json" <<'JS'
const { of, param, check, done } = require(process.env.TOUR_CHECKS);
const buys = of('mall/buy');
check(buys.length === 1 && param(buys[0], 'ProductID') === '2' && buys[0].lost === 'cut',
      `one purchase of offer 2 with its reply cut: ${JSON.stringify(buys.map((r) => [param(r, 'ProductID'), r.lost]))}`);
done();
JS
expect_readable 03-cut "网络连接失败，请稍后再试。"
# The server committed the purchase; the screen, which never had its reply, still shows the holdings before it.
save_holdings "$work/holdings-cut.json" || fail "the game server's holdings after the purchase"
SCREEN=$(screen_state "$work/client.log") tour_checks "the purchase" "$work/requests.json" \
  "$work/holdings-cut.json" "$work/holdings-before.json" <<'JS'
const { world: after, before, check, done } = require(process.env.TOUR_CHECKS);
const rubies = (h) => (h.items['2'] || {})['1'] || 0;
check(after.gems === before.gems - 42 && rubies(after) === rubies(before) + 1,
      `the world: gems ${before.gems} -> ${after.gems}, rubies ${rubies(before)} -> ${rubies(after)}`);
const screen = process.env.SCREEN && JSON.parse(process.env.SCREEN);
check(screen && screen.gems === before.gems && rubies(screen) === rubies(before),
      `the screen after the cut reply: ${screen && screen.gems} gems, ${screen && rubies(screen)} rubies`);
done();
JS
expect_pictures "$work/client.log" "$work/shots"
# The first run's screen lags the world by the lost reply until the player logs in again.
forget_world_logs
play_script "$here/tests/tours/login_again.script" "$work/again" "$work/again.log" warning || client_failed "$work/again.log"
expect_pictures "$work/again.log" "$work/again"
end_client_run "lost reply: a purchase committed with its reply cut, the screen right again at the next login"
