#!/usr/bin/env bash
# A returning player draws a hero in the drawn client against the local peers: the server list,
# the start button, the map hub, the Store menu and the gacha, whose free coin draw is revealed
# and collected. Checks the screens reached, the requests the game server received, that every
# screenshot was drawn and that no text was shown by its key.
#   gacha_draw.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run --returning || exit 1

play_recorded "$here/tests/fixtures/app/gacha_draw.script" "$work/shots" "$work/client.log" "$work/requests.json" \
  warning

expect_reached "$work/client.log" MapScene GachaLayer
node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const actions = seen.map((r) => `${r.module}/${r.action}`);
const check = actions.indexOf('niudan/check');
let ok = check >= 0 && actions.indexOf('niudan/free') > check;
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
if (!ok) console.log(`requests: ${actions.join(' ')}`);
process.exit(ok ? 0 : 1);
JS
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "gacha draw: a hero drawn in the gacha from the hub"
