#!/usr/bin/env bash
# The home base played headless against the local peers: a new player's first game makes the
# account, then the game server reports the player at a high level and the same player goes from
# the hub's Produce menu into the home base and swipes through its machines, one screenshot each
# (the training itself is the tour tests/tours/training.sh). Checks the panels reached in order
# and that every picture was drawn.
#   home_base.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run || exit 1

play() {
  local name=$1 script=$2
  play_script "$here/tests/fixtures/app/$script" "$work/$name" "$work/$name.log" ||
    client_failed "$work/$name.log" "$name"
}

play new-player first_game.script
# From now on the login reports enough experience for every machine of the home base.
peer_player '{"exp":"5000"}' || fail "the game server took no player experience"
play home-base home_base.script

# The panels in the order the swipes reach them.
panels=$(grep -oE "^reached (HomeItemGroupLayer|HomeItemTrainingLayer|HomeItemRuneLayer|MachineRecipeGem|MachineJourney)$" \
  "$work/home-base.log" | cut -d' ' -f2 | tr '\n' ' ')
[ "$panels" = "HomeItemGroupLayer HomeItemTrainingLayer HomeItemRuneLayer MachineRecipeGem MachineJourney " ] ||
  fail "panels reached: $panels"
expect_screenshots "$work/home-base"
expect_shaders "$work/home-base.log"
expect_texts "$work/home-base.log"
end_client_run "home base: swiped from the groups through every machine"
