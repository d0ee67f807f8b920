#!/usr/bin/env bash
# Tour: a returning player draws a hero from the map hub: the Store menu opens the gacha, whose
# free coin draw is revealed and collected. Checks the screens reached, the requests the game
# server received, that the server's world holds the drawn card under a new id, that the screen
# showed that card's hero face up and then the card bag's count with it, that every screenshot was
# drawn and that no text was shown by its key.
#   gacha_draw.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
# The player's world as it starts.
tour_player '{}' "$work/world-before.json"

tour_play gacha_draw warning

expect_reached "$work/client.log" MapScene GachaLayer
tour_checks "requests" "$work/requests.json" <<'JS'
const { inOrder, done } = require(process.env.TOUR_CHECKS);
inOrder(['niudan/check', 'niudan/free']);
done();
JS
save_world "$work/world.json" || fail "the game server's world after the run"
CLIENT_LOG="$work/client.log" TEXTS="$resources/Localizable/Localizable_chs" \
tour_checks "the world" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const fs = require('fs');
const { world: after, before, me, was, check, done } = require(process.env.TOUR_CHECKS);
const held = new Set(was.cards.map((c) => c.id));
const drawn = me.cards.filter((c) => !held.has(c.id));
check(drawn.length === 1 && after.gachaDraws === (before.gachaDraws || 0) + 1,
      `new cards: ${JSON.stringify(drawn)}, draws ${before.gachaDraws} -> ${after.gachaDraws}`);
// What the screen showed is the server's draw: its hero revealed, then the bag counting it.
const saw = fs.readFileSync(process.env.CLIENT_LOG, 'utf8').split('\n')
  .filter((l) => l.startsWith('saw ')).map((l) => l.slice(4));
const texts = fs.readFileSync(process.env.TEXTS, 'utf8');
const name = drawn.length === 1 && (texts.match(new RegExp(`^hero\\.name\\.${drawn[0].cid} = (.*)$`, 'm')) || [])[1];
check(name && saw.indexOf(name) >= 0, `the revealed hero ${name} of card ${JSON.stringify(drawn[0])}, saw ${saw}`);
check(saw.indexOf(`${me.cards.length}/60`) > saw.indexOf(name),
      `the bag's count ${me.cards.length}/60 after the reveal, saw ${saw}`);
done();
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "gacha draw: a hero drawn in the gacha from the hub"
