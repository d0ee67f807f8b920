#!/usr/bin/env bash
# A returning player trades in the auction house from the hub: buys another player's listing,
# collects the coins of a listing another player bought and an item that did not sell, withdraws
# a listing and lists an item through the sell tab. Checks that each request reached the game
# server, that the server's shared listings and the player's holdings changed with them, and that
# the screens show the coins after each payment.
#   auction.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
source "$here/tests/tours/support/economy.sh"
# Past the auction house's unlock level, with 1000 coins and five materials of kind 1.
tour_player '{"exp":"5000","coins":1000}'
# Two listings of the player's from an earlier day (fees 15 and 5): two materials player 1002
# bought for 300, and one that stayed unsold to the end of its sale.
sold=$(tour_listing '{"seller":"1001","ItemType":"4","ID":"1","Count":"2","Price":"300","age":400,"buyer":"1002"}') ||
  fail "no sold listing"
unsold=$(tour_listing '{"seller":"1001","ItemType":"4","ID":"1","Count":"1","Price":"100","age":173200}') ||
  fail "no unsold listing"
[ "$sold $unsold" = "701 702" ] || fail "the listings are $sold and $unsold, not 701 and 702 as the script taps them"

tour_play auction warning 240
save_world "$work/world.json" || fail "no world from the game server"
expect_reached "$work/client.log" MapScene AuctionScene AuctionSearchView AuctionBidView AuctionSellView
tour_checks "requests and world" "$work/requests.json" "$work/world.json" <<'JS'
const { world, param, of, check, done } = require(process.env.TOUR_CHECKS);
const ids = (action) => of(`auction/${action}`).map((r) => param(r, 'auctionID')).join(' ');
check(ids('buy') === '611', `bought: ${ids('buy')}`);
check(ids('getmyauction') === '701 702', `collected: ${ids('getmyauction')}`);
check(ids('cancel') === '501', `withdrawn: ${ids('cancel')}`);
const sells = of('auction/sell').map((r) => ['ItemID', 'ID', 'ItemType', 'Count', 'Price'].map((k) => param(r, k)).join(','));
check(sells.join(' ') === '-1,5,2,3,405', `listed: ${sells.join(' ')}`);

const listing = (id) => world.market.find((l) => l.auctionID === id) || {};
check(listing('611').AuctionResult === '1' && listing('611').buyer === '1001', '611 not bought by the player');
for (const id of ['701', '702', '501']) check(listing(id).collected, `${id} not collected`);
const posted = world.market.filter((l) => l.SellerID === '1001' && !l.frozen && !l.collected);
check(posted.length === 1 && posted[0].ItemType === '2' && posted[0].ItemID === '5' && posted[0].Count === '3' &&
      posted[0].Price === '405', `the player's listings on sale: ${JSON.stringify(posted)}`);
const p = world.players['1001'];
// 1000 - 20 in earlier fees - 450 + 300 - 20
check(p.coins === 810, `the world's coins: ${p.coins}, not 810`);
// gems of kind 5: 3 bought + 10 withdrawn - 3 listed; materials of kind 1: 5 - 3 listed + 1 back
check(p.stacks[2][5] === 10, `gems of kind 5: ${p.stacks[2][5]}, not 10`);
check(p.stacks[4][1] === 3, `materials of kind 1: ${p.stacks[4][1]}, not 3`);
check(world.players['1002'].stacks[4][1] === 7, 'player 1002 holds no bought materials');
done();
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "auction tour: a listing posted, one bought, one withdrawn and two collected from the hub"
