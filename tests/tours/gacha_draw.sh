#!/usr/bin/env bash
# Tour: a returning player draws a hero from the map hub: the Store menu opens the gacha, whose
# free coin draw is revealed and collected. Checks the screens reached, the requests the game
# server received, that the server's world holds the drawn card under a new id, that every
# screenshot was drawn and that no text was shown by its key.
#   gacha_draw.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run --returning || exit 1
# The player's world as it starts.
peer_player '{}' && save_world "$work/world-before.json" || fail "the game server's world"

play_recorded "$here/tests/tours/gacha_draw.script" "$work/shots" "$work/client.log" "$work/requests.json" \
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
save_world "$work/world.json" || fail "the game server's world after the run"
node - "$work/world-before.json" "$work/world.json" <<'JS' || fail "the world"
const [before, after] = process.argv.slice(2).map((f) => JSON.parse(require('fs').readFileSync(f, 'utf8')));
const held = new Set(before.players['1001'].cards.map((c) => c.id));
const drawn = after.players['1001'].cards.filter((c) => !held.has(c.id));
let ok = drawn.length === 1 && after.gachaDraws === (before.gachaDraws || 0) + 1;
if (!ok) console.log(`new cards: ${JSON.stringify(drawn)}, draws ${before.gachaDraws} -> ${after.gachaDraws}`);
process.exit(ok ? 0 : 1);
JS
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "gacha draw: a hero drawn in the gacha from the hub"
