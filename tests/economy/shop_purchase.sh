#!/usr/bin/env bash
# A returning player shops in the drawn client against the local peers: the server list, the
# start button, the map hub, the Store menu and the item shop, where an offer is bought. Checks
# the screens reached, the requests the game server received, the purchase notice, that every
# screenshot was drawn and that no text was shown by its key.
#   shop_purchase.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run --returning || exit 1

play_recorded "$here/tests/fixtures/app/shop_purchase.script" "$work/shots" "$work/client.log" "$work/requests.json" \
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
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "shop purchase: an item bought in the shop from the hub"
