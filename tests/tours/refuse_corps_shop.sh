#!/usr/bin/env bash
# Tour: a returning player in the Iron Wolves (301) with 10 corps coins taps the corps shop's first
# product of 50 from the map hub. The shop checks the price before it asks the server: no purchase
# reaches the game server, the screen says the corps coins are short, the product keeps its
# purchases, and neither the server's world nor the screen's holdings change.
#   refuse_corps_shop.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/refusal.sh"
# Past the corps' unlock level, a member of the Iron Wolves, with 10 corps coins.
refusal_player '{"exp":"5000","uid":"1001","corps":"301","corpsCoins":10}'

tour_play refuse_corps_shop warning

expect_reached "$work/client.log" MapScene CGameCorpsScene CGameCorpsShopLayer
tour_checks "requests" "$work/requests.json" <<'JS'
const { of, check, done } = require(process.env.TOUR_CHECKS);
check(of('corps/mall').length === 1, 'the corps shop listed no products');
check(of('corps/buy').length === 0, `${of('corps/buy').length} purchases sent without the corps coins`);
done();
JS
expect_refused 02-refused "军团币不足。"
expect_pictures "$work/client.log" "$work/shots"
end_client_run "refused corps shop purchase: a product without the corps coins, from the hub"
