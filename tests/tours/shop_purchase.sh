#!/usr/bin/env bash
# Tour: a returning player shops from the map hub: the Store menu opens the item shop, which lists
# the day's offers, and the gem offer at 30 % off is bought; then the recharge list credits a
# package and the VIP page opens. Checks the screens reached, the requests the game server
# received, that the server's world holds the bought gem and counted the offer, the purchase
# notice, that every screenshot was drawn and that no text was shown by its key.
#   shop_purchase.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
# The player's world as it starts.
tour_player '{}' "$work/world-before.json"

tour_play shop_purchase warning

expect_reached "$work/client.log" MapScene ShopItemView ShopCashView VIPLevelUPLayer
grep -q "^saw " "$work/client.log" || fail "no purchase notice"
tour_checks "requests" "$work/requests.json" <<'JS'
const { of, param, inOrder, check, done } = require(process.env.TOUR_CHECKS);
const [buy] = of('mall/buy');
if (inOrder(['mall/index', 'mall/buy'])) check(param(buy, 'ProductID') === '2', `bought product ${param(buy, 'ProductID')}, not 2`);
done();
JS
# Offer 2 of the sample shop is one gem of kind 1 (item type 2) for 42 of the player's gems.
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the world" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const { me: after, was: before, check, done } = require(process.env.TOUR_CHECKS);
const gems = (p) => ((p.stacks['2'] || {})['1']) || 0;
const offer = ((after.mall || {}).Products || []).find((x) => String(x.ProductID) === '2');
check(gems(after) === gems(before) + 1, `gems of kind 1: ${gems(before)} -> ${gems(after)}`);
check(offer && offer.Times === '1', `offer 2 bought ${offer && offer.Times} times`);
done();
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "shop purchase: an item bought in the shop from the hub"
