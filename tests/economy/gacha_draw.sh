#!/usr/bin/env bash
# A returning player draws a hero in the drawn client against the local peers: the server list,
# the start button, the map hub, the Store menu and the gacha, whose free coin draw is revealed
# and collected. Checks the screens reached, the requests the game server received, that every
# screenshot was drawn and that no text was shown by its key.
#   gacha_draw.sh CLIENT RESOURCES WORK_DIR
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

run_client "$here/tests/fixtures/app/gacha_draw.script" "$work/shots" "$work/client.log" warning ||
  fail "the client failed with exit $? (124: out of time; see $work/client.log)"
peer_requests "$work/requests.json" || fail "no requests from the peer"

for screen in MapScene GachaLayer; do
  grep -qx "reached $screen" "$work/client.log" || fail "$screen not reached"
done
node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const actions = seen.map((r) => `${r.module}/${r.action}`);
const check = actions.indexOf('niudan/check');
let ok = check >= 0 && actions.indexOf('niudan/free') > check;
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
if (!ok) console.log(`requests: ${actions.join(' ')}`);
process.exit(ok ? 0 : 1);
JS
node "$here/tests/app/check_screenshots.js" "$work/shots" || fail "screenshots"
grep -h "TranslationDirector: no text for" "$work/client.log" && fail "a key shown without its text"

if [ "$failures" = 0 ]; then
  echo "gacha draw: a hero drawn in the gacha from the hub"
else
  echo "gacha draw: $failures failures"
fi
exit $((failures > 0))
