#!/usr/bin/env bash
# Tour: a returning player with 10 gems taps the shop's offer of 42 gems from the map hub. The shop
# checks the price before it asks the server: no purchase reaches the game server, the screen
# says the gems are short, and neither the server's world nor the screen's holdings change.
#   refuse_shop.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/refusal.sh"
refusal_player '{"cash":10}'

tour_play refuse_shop warning

expect_reached "$work/client.log" MapScene ShopItemView
tour_checks "requests" "$work/requests.json" <<'JS'
const { of, check, done } = require(process.env.TOUR_CHECKS);
check(of('mall/index').length === 1, 'the shop listed no offers');
check(of('mall/buy').length === 0, `${of('mall/buy').length} purchases sent without the gems`);
done();
JS
expect_refused 03-refused "钻石不足，是否充值？"
expect_pictures "$work/client.log" "$work/shots"
end_client_run "refused shop purchase: the shop's offer without the gems, from the hub"
