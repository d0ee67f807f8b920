#!/usr/bin/env bash
# The star-up equipment dialog from the map hub (star_up.script): a returning player whose first
# card of the list (5202, the starting hero 1123 of the first group's front row) stands at level
# 20, the end of its first star, and wears nothing loads it into the training machine; its start
# opens the star-up dialog (six pieces wanted) in place of a training, and the dialog's one-key
# button puts the bag's fitting head piece (8001) on the card. Checks that no training was sent,
# the one runes/AutoReplaceEquip with the piece, that the world's card wears it and the bag no
# longer holds it, the dialog on the screen, and the pictures.
#   star_up.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
tour_player '{"exp":"5000","cards":[{"id":"5202","level":20}]}' "$work/world-before.json"

tour_play star_up info
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene HomeBaseScene HomeItemTrainingLayer
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the star-up dialog's one-key equip" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const { me, of, sent, check, done } = require(process.env.TOUR_CHECKS);
check(of('card/upgrade').length === 0, 'a training was sent');
const calls = sent('runes/AutoReplaceEquip');
check(calls.length === 1 && calls[0].ucId === '5202' && calls[0].new_ueIds === '8001',
      `runes/AutoReplaceEquip: ${JSON.stringify(calls)}`);
const hero = calls.length && me.cards.find((c) => c.id === calls[0].ucId);
check(hero && hero.equip && hero.equip['8001'] !== undefined, `the card wears ${JSON.stringify(hero && hero.equip)}`);
check(!me.equip.some((e) => e[0] === '8001'), 'the piece is still in the bag');
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/star_up.script"
end_client_run "star-up tour: the star-up dialog of a card at its star's end equipped it by its one-key button, from the hub"
