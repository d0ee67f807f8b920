#!/usr/bin/env bash
# The depot sells a piece of equipment to the game against the local game server
# (depot_sell.script): index/sell reached it with the piece's card id, the world's player no longer
# holds the piece and has the coins of its price, and the status bar shows them.
#   depot_sell.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/home_world.sh"
tour_player '{"exp":"5000"}'

home_start depot_sell.script depot
expect_reached "$work/depot.log" DepotScene
world_check depot '
  const sales = sent("index/sell");
  assert.deepStrictEqual(sales.map((q) => [q.item_caty, q.item_id, q.item_num]), [["24", "8001", "1"]], "index/sell");
  assert.ok(!me.equip.some((e) => e[0] === "8001"), "the piece left the bag");
  assert.strictEqual(me.coins, 1030, "its price of 30 coins was paid");'
end_client_run "depot sell: a piece of equipment sold to the game in the depot, from the hub"
