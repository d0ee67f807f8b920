#!/usr/bin/env bash
# The collection gallery and its chooser against the local game server (gallery.script): the
# chooser asked for the owned heroes (index/mycard) and shows as many as the world's player owns;
# the gallery's tabs, a detail popup and both ways back. The gallery changes nothing, so the world
# check is that the player's collection is as it was.
#   gallery.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/home_world.sh"
# Past the gallery's unlock level.
tour_player '{"exp":"5000"}'

home_start gallery.script gallery
expect_reached "$work/gallery.log" CGameGalleryChooseLayer CGameGalleryLayer ItemCardInfoLayer
[ "$(grep -c '^reached GameMapLayer$' "$work/gallery.log")" = 2 ] || fail "gallery: not back at the hub"
world_check gallery '
  assert.strictEqual(sent("index/mycard").length, 1, "one index/mycard");
  const owned = new Set(me.cards.map((c) => c.cid));
  assert.strictEqual(owned.size, 27, "the chooser shows the heroes the world says the player owns");
  assert.strictEqual(me.cards.length, 27, "and the gallery took none of them");'
end_client_run "gallery: the gallery chooser and two groups of the gallery browsed, from the hub"
