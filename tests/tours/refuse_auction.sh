#!/usr/bin/env bash
# Tour: a returning player with 100 coins buys another player's listing of 450 coins at the
# auction house from the map hub. The house sends the purchase as it stands and the game server
# refuses it for the coins (130010): the screen shows the refusal's text, the listing stays on sale,
# and neither the server's world nor the screen's holdings change.
#   refuse_auction.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/refusal.sh"
# Past the auction house's unlock level, with 100 coins.
refusal_player '{"exp":"5000","coins":100}'

tour_play refuse_auction warning

expect_reached "$work/client.log" MapScene AuctionScene AuctionSearchView
save_world "$work/world.json" || fail "no world from the game server"
tour_checks "requests and world" "$work/requests.json" "$work/world.json" <<'JS'
const { world, param, of, check, done } = require(process.env.TOUR_CHECKS);
const ids = of('auction/buy').map((r) => param(r, 'auctionID')).join(' ');
check(ids === '611', `bought: ${ids || 'nothing'}`);
const listing = world.market.find((l) => l.auctionID === '611') || {};
check(listing.AuctionResult !== '1' && !listing.buyer, `611 sold: ${JSON.stringify(listing)}`);
done();
JS
expect_refused 03-refused "金币不足。"
expect_pictures "$work/client.log" "$work/shots"
end_client_run "refused auction buy: another player's listing without the coins, from the hub"
