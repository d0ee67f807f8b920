#!/usr/bin/env bash
# The profession's crafting machine makes an equipment item from a recipe against the local game
# server (craft.script): the request reached it, the world's player holds the new item under the
# id the server gave it, paid the recipe's coins and materials and gained the profession's
# experience, and the screen shows the product, the bag and the profession bar.
#   craft.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/home_world.sh"
# Past the crafting machine's unlock level.
tour_player '{"exp":"5000"}'

home_start craft.script craft
expect_reached "$work/craft.log" MachineRecipeGem
world_check craft '
  const crafts = sent("recipe/production");
  assert.deepStrictEqual(crafts.map((q) => q.recipe_id), ["1"], "one recipe/production of recipe 1");
  const made = me.equip.filter((e) => e[1] === "101" && !["8001"].includes(e[0]));
  assert.strictEqual(made.length, 1, "one new piece of detail 101 in the bag");
  assert.ok(parseInt(made[0][0], 10) >= 10001, "under an id of the server");
  assert.strictEqual(me.coins, 700, "the recipe cost 300 coins");
  assert.strictEqual(me.stacks["4"]["1"], 3, "and two iron ores");
  assert.strictEqual(me.professionExp, 140, "the profession gained 20");'
end_client_run "craft: the crafting machine made an item from a recipe, from the hub"
