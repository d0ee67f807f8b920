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
begin_peer_run --returning || exit 1
# The player's world as it starts.
peer_player '{}' && save_world "$work/world-before.json" || fail "the game server's world"

play_recorded "$here/tests/tours/shop_purchase.script" "$work/shots" "$work/client.log" "$work/requests.json" \
  warning

expect_reached "$work/client.log" MapScene ShopItemView ShopCashView VIPLevelUPLayer
grep -q "^saw " "$work/client.log" || fail "no purchase notice"
node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const actions = seen.map((r) => `${r.module}/${r.action}`);
const index = actions.indexOf('mall/index');
const buy = seen.find((r) => r.action === 'buy' && r.module === 'mall');
let ok = index >= 0 && buy && actions.indexOf('mall/buy') > index;
if (buy) ok = ok && (buy.params.find((p) => p[0] === 'ProductID') || [])[1] === '2';
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
if (!ok) console.log(`requests: ${actions.join(' ')}`);
process.exit(ok ? 0 : 1);
JS
# Offer 2 of the sample shop is one gem of kind 1 (item type 2) for 42 of the player's gems.
save_world "$work/world.json" || fail "the game server's world after the run"
node - "$work/world-before.json" "$work/world.json" <<'JS' || fail "the world"
const [before, after] = process.argv.slice(2).map((f) => JSON.parse(require('fs').readFileSync(f, 'utf8')).players['1001']);
const gems = (p) => ((p.stacks['2'] || {})['1']) || 0;
const offer = ((after.mall || {}).Products || []).find((x) => String(x.ProductID) === '2');
let ok = true;
if (gems(after) !== gems(before) + 1) { console.log(`gems of kind 1: ${gems(before)} -> ${gems(after)}`); ok = false; }
if (!offer || offer.Times !== '1') { console.log(`offer 2 bought ${offer && offer.Times} times`); ok = false; }
process.exit(ok ? 0 : 1);
JS
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "shop purchase: an item bought in the shop from the hub"
