#!/usr/bin/env bash
# Tour: a returning player whose two hero cards are both in the first group opens the depot from
# the map hub and tries to sell a hero. The depot never offers a card of a group: its hero bag
# counts the two cards and lists none, so no sale reaches the game server, and neither the server's
# world nor the screen's holdings change.
#   refuse_sell_grouped.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/refusal.sh"
# No starting heroes: the fixture's two cards, 5001 and 5002, both in the first group.
refusal_player '{"exp":"5000"}' --starting-heroes none

tour_play refuse_sell_grouped warning
expect_reached "$work/client.log" MapScene DepotScene
tour_checks "requests" "$work/requests.json" <<'JS'
const { of, check, done } = require(process.env.TOUR_CHECKS);
check(of('index/sell').length + of('index/sellall').length === 0, 'a sale was sent');
done();
JS
node -e "
const h = JSON.parse(require('fs').readFileSync(process.argv[1], 'utf8'));
const free = h.cards.filter((c) => !c.group);
if (h.cards.length !== 2 || free.length) { console.log('cards: ' + JSON.stringify(h.cards)); process.exit(1); }" \
  "$work/holdings-before.json" || fail "the player's cards are not the two of the first group"
expect_saw "$work/client.log" 2/60
expect_unchanged
expect_pictures "$work/client.log" "$work/shots"
end_client_run "refused sale of a grouped card: the depot offers no card of a group, from the hub"
