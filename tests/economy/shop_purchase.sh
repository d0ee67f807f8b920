#!/usr/bin/env bash
# A returning player shops in the drawn client against the local peers: the server list, the
# start button, the map hub, the Store menu and the item shop, where an offer is bought. Checks
# the screens reached, the requests the game server received, the purchase notice, that every
# screenshot was drawn and that no text was shown by its key.
#   shop_purchase.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work"
mkdir -p "$work"
# The player of the publisher stand-in's login already has a role.
cat >"$work/accounts.json" <<'JSON'
{"1001|standin|local-session":{"userId":1001,"tgId":51001,"token":"session-1001","nickname":"Ayla","headId":42,"exp":1200}}
JSON
source "$here/tests/peers/peers.sh"
trap stop_peers EXIT
start_peers "$work" "$work/accounts.json" --ftue-done kFTUE_FTUE_1_1_3 || exit 1
write_peer_settings "$work/settings.txt"
prepare_writable "$work/writable"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

run_client "$here/tests/fixtures/app/shop_purchase.script" "$work/shots" "$work/client.log" warning ||
  fail "the client failed with exit $? (124: out of time; see $work/client.log)"
peer_requests "$work/requests.json" || fail "no requests from the peer"

for screen in MapScene ShopItemView ShopCashView VIPLevelUPLayer; do
  grep -qx "reached $screen" "$work/client.log" || fail "$screen not reached"
done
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
node "$here/tests/app/check_screenshots.js" "$work/shots" || fail "screenshots"
grep -h "TranslationDirector: no text for" "$work/client.log" && fail "a key shown without its text"

if [ "$failures" = 0 ]; then
  echo "shop purchase: an item bought in the shop from the hub"
else
  echo "shop purchase: $failures failures"
fi
exit $((failures > 0))
