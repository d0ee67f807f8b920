#!/usr/bin/env bash
# A player without a crafting profession chooses one from the map hub (profession_choice.script):
# the Produce menu's crafting item shows the profession list under its box, a tap picks the rune
# profession and the box's OK sends it. Checks the one recipe/profession (type 6), the world's
# player holding the rune profession, the list and the rune crafting machine on the screen, and
# the pictures.
#   profession_choice.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
# Past the crafting machine's unlock level, no profession yet.
tour_player '{"exp":"5000","profession":0}' "$work/world-before.json"

tour_play profession_choice info
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene ProfessionalListLayer HomeBaseScene MachineRecipeRune
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the choice" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const { me, was, sent, check, done } = require(process.env.TOUR_CHECKS);
const choices = sent('recipe/profession');
check(choices.length === 1 && choices[0].type === '6', `recipe/profession: ${JSON.stringify(choices)}`);
check(was.profession === 0 && me.profession === 6, `the world's profession: ${was.profession} -> ${me.profession}`);
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/profession_choice.script"
end_client_run "profession choice tour: a player without a profession chose the rune profession from the hub"
