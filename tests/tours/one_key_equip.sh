#!/usr/bin/env bash
# One-key equip on the rune screen from the map hub (one_key_equip.script): a returning player at a
# high level puts hero card 5202 (the starting hero 1123 of the first group's front row, nothing
# worn) on the rune screen's hero frame and presses the one-key button; the dialog offers the bag's head piece (8001), marked, and its OK sends it.
# Checks the one runes/AutoReplaceEquip (the hero, the piece, no weapon), that the world's hero
# wears the piece and the bag no longer holds it, the dialog and the notice on the screen, and the
# pictures.
#   one_key_equip.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
# Past the rune screen's unlock level.
tour_player '{"exp":"5000"}' "$work/world-before.json"

tour_play one_key_equip info
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene HomeBaseScene HomeItemRuneLayer
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the one-key equip" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const { me, sent, check, done } = require(process.env.TOUR_CHECKS);
const calls = sent('runes/AutoReplaceEquip');
check(calls.length === 1 && calls[0].ucId === '5202' && calls[0].new_ueIds === '8001' && calls[0].new_wId === '0',
      `runes/AutoReplaceEquip: ${JSON.stringify(calls)}`);
const hero = me.cards.find((c) => c.id === '5202');
check(hero && hero.equip && hero.equip['8001'] !== undefined, `hero 5202 wears ${JSON.stringify(hero && hero.equip)}`);
check(!me.equip.some((e) => e[0] === '8001'), 'the piece is still in the bag');
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/one_key_equip.script"
end_client_run "one-key equip tour: the best piece put on a hero by the one-key button of the rune screen, from the hub"
