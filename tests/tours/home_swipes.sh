#!/usr/bin/env bash
# The home base's page swipes from the map hub (home_swipes.script): a returning player at a high
# level goes from the card groups by swipes to training, runes and the gem machine and back to the
# runes, each page reached within three seconds of its swipe. Checks the pages in the order the
# swipes reached them, that the swipes changed nothing on the game server (the world as it was),
# the pictures and that no text was shown by its key.
#   home_swipes.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
# Experience enough for every machine of the home base; the player's world as it starts.
tour_player '{"exp":"5000"}' "$work/world-before.json"

tour_play home_swipes info
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
panels=$(grep -oE "^reached (HomeItemGroupLayer|HomeItemTrainingLayer|HomeItemRuneLayer|MachineRecipeGem)$" \
  "$work/client.log" | cut -d' ' -f2 | tr '\n' ' ')
[ "$panels" = "HomeItemGroupLayer HomeItemTrainingLayer HomeItemRuneLayer MachineRecipeGem " ] ||
  fail "pages reached: $panels"
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the world" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const { me, was, check, done } = require(process.env.TOUR_CHECKS);
check(JSON.stringify(me) === JSON.stringify(was), 'the swipes changed the player on the game server');
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/home_swipes.script"
end_client_run "home swipes tour: the home base's pages reached by swipes from the hub"
