#!/usr/bin/env bash
# The auction sell tab's category picker and price slider operated from the map hub
# (auction_sell_controls.script): materials chosen in the picker put the five iron ores first,
# they go into the slot, the slider raises the unit price from the suggested 333 three steps to
# 412, and they are sold. Checks the one auction/sell (the five ores for 2060 in all), the world's
# listing at that price, its fee charged and the ores gone from the bag, the prices on the screen,
# and the pictures.
#   auction_sell_controls.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
# Past the auction house's unlock level, with 1000 coins and five materials of kind 1.
tour_player '{"exp":"5000","coins":1000}' "$work/world-before.json"

tour_play auction_sell_controls info
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene AuctionScene AuctionSellView
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the listing" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const { world, me, sent, check, done } = require(process.env.TOUR_CHECKS);
const sales = sent('auction/sell');
check(sales.length === 1 && sales[0].ItemType === '4' && sales[0].ID === '1' && sales[0].Count === '5' &&
      sales[0].Price === '2060', `auction/sell: ${JSON.stringify(sales)}`);
const mine = (world.market || []).filter((l) => l.SellerID === '1001' && l.Price === '2060' && l.Count === '5');
check(mine.length === 1, `the world's listings of 2060: ${mine.length}`);
check(me.coins === 1000 - 103, `the world's coins: ${me.coins}, not 897`);
check(!((me.stacks || {})[4] || {})[1], `iron ores left in the bag: ${JSON.stringify((me.stacks || {})[4])}`);
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/auction_sell_controls.script"
end_client_run "auction sell controls tour: the category picker and the price slider operated and a listing sold at the slider's price, from the hub"
