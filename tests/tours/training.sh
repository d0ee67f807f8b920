#!/usr/bin/env bash
# Tour: a returning player at a high level trains a hero card from the map hub: the Produce menu's
# card groups, a swipe to the training machine, the list's first card dragged into the machine,
# the start button and the result panel. Checks the screens reached, the training request, that
# the server's world raised the card's level, the result panel, that every screenshot was drawn
# and that no text was shown by its key.
#   training.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
# Experience enough for every machine of the home base, and the dust a level of the list's first
# card (a level-1 starting hero of the first group's front row) costs besides its coins; the
# player's world as it starts otherwise.
tour_player '{"exp":"5000","dust":10}' "$work/world-before.json"

tour_play training warning

expect_reached "$work/client.log" MapScene HomeBaseScene HomeItemGroupLayer HomeItemTrainingLayer
grep -q "^saw 训练完成！$" "$work/client.log" || fail "no result panel"
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the training" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const { me, was, of, param, check, done } = require(process.env.TOUR_CHECKS);
const upgrades = of('card/upgrade');
const id = upgrades.length && param(upgrades[0], 'cardId');
const [old, card] = [was, me].map((p) => p.cards.find((c) => c.id === id));
check(upgrades.length === 1 && old && card && Number(card.level) === Number(old.level) + 1,
      `card/upgrade ${upgrades.length} times, card ${id}: ${old && old.level} -> ${card && card.level}`);
done();
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "training: a hero card trained from the hub"
