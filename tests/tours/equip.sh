#!/usr/bin/env bash
# Hero cards of the fresh world's first group (a starting hero and hero 1001) put on a piece of
# equipment and a weapon on the rune screen and take both off in a later run, against the local
# game server: the world's heroes wear them after the first run and no longer after the second;
# the property panel and the slots show both (equip.script, equip_off.script).
#   equip.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/home_world.sh"
# Past the rune screen's unlock level.
tour_player '{"exp":"5000"}'

home_start equip.script on
expect_reached "$work/on.log" HomeItemRuneLayer
grep -qx "saw +8" "$work/on.log" || fail "on: the property panel shows no attack from the head piece"
grep -qx "saw 替换" "$work/on.log" || fail "on: no replace question for the weapon"
world_check on '
  const [equip] = sent("runes/equipreplace"), [weapon] = sent("runes/weaponReplace");
  assert.deepStrictEqual([equip && equip.hero_id, equip && equip.equip_id], ["5202", "8001"], "runes/equipreplace");
  assert.deepStrictEqual([weapon && weapon.hero_id, weapon && weapon.weapon_id], ["5001", "9001"], "runes/weaponReplace");
  const hero = (id) => me.cards.find((c) => c.id === id);
  assert.deepStrictEqual(hero("5202").equip, { 8001: "101" }, "the first hero wears the head piece");
  assert.deepStrictEqual(hero("5001").weapon, { 9001: "1" }, "the second hero holds the new weapon");
  assert.ok(!me.equip.some((e) => e[0] === "8001"), "the head piece left the bag");
  assert.deepStrictEqual(me.weapon.map((w) => w[0]), ["9101"], "the old weapon is in the bag");'

home_start equip_off.script off
grep -qx "saw +8" "$work/off.log" || fail "off: the first hero came back without its head piece"
world_check off '
  const [equip] = sent("runes/putOffEquip"), [weapon] = sent("runes/PutOffWeapon");
  assert.deepStrictEqual([equip && equip.hero_id, equip && equip.equip_id], ["5202", "8001"], "runes/putOffEquip");
  assert.deepStrictEqual([weapon && weapon.hero_id, weapon && weapon.weapon_id], ["5001", "9001"], "runes/PutOffWeapon");
  const hero = (id) => me.cards.find((c) => c.id === id);
  assert.deepStrictEqual(hero("5202").equip, {}, "the first hero wears nothing on its head any more");
  assert.deepStrictEqual(hero("5001").weapon, {}, "no weapon on the second hero any more");
  assert.ok(me.equip.some((e) => e[0] === "8001") && me.weapon.some((w) => w[0] === "9001"), "both back in the bags");'
end_client_run "equip: heroes put on equipment and a weapon and took both off again, from the hub"
