#!/usr/bin/env bash
# A hero card puts on a piece of equipment and a weapon on the rune screen and takes both off in
# a later run, against the local game server: the world's hero wears them after the first run and
# no longer after the second; the property panel and the slots show both (equip.script,
# equip_off.script).
#   equip.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/home_world.sh"
begin_peer_run --returning || exit 1
# Past the rune screen's unlock level.
peer_player '{"exp":"5000"}' || fail "the game server took no player experience"

home_start equip.script on
expect_reached "$work/on.log" HomeItemRuneLayer
grep -qx "saw 替换" "$work/on.log" || fail "on: no replace question for the weapon"
world_check on '
  const [equip] = sent("runes/equipreplace"), [weapon] = sent("runes/weaponReplace");
  assert.deepStrictEqual([equip && equip.hero_id, equip && equip.equip_id], ["5001", "8001"], "runes/equipreplace");
  assert.deepStrictEqual([weapon && weapon.hero_id, weapon && weapon.weapon_id], ["5001", "9001"], "runes/weaponReplace");
  const hero = me.cards.find((c) => c.id === "5001");
  assert.deepStrictEqual(hero.equip, { 8001: "101" }, "the hero wears the new head piece");
  assert.deepStrictEqual(hero.weapon, { 9001: "1" }, "the hero holds the new weapon");
  assert.ok(me.equip.some((e) => e[0] === "8101") && me.weapon.some((w) => w[0] === "9101"), "the old pieces in the bags");'

home_start equip_off.script off
grep -qx "saw +0" "$work/off.log" || fail "off: the property panel kept the attack"
world_check off '
  const [equip] = sent("runes/putOffEquip"), [weapon] = sent("runes/PutOffWeapon");
  assert.deepStrictEqual([equip && equip.hero_id, equip && equip.equip_id], ["5001", "8001"], "runes/putOffEquip");
  assert.deepStrictEqual([weapon && weapon.hero_id, weapon && weapon.weapon_id], ["5001", "9001"], "runes/PutOffWeapon");
  const hero = me.cards.find((c) => c.id === "5001");
  assert.deepStrictEqual(hero.equip, {}, "nothing on the head any more");
  assert.deepStrictEqual(hero.weapon, {}, "no weapon any more");
  assert.ok(me.equip.some((e) => e[0] === "8001") && me.weapon.some((w) => w[0] === "9001"), "both back in the bags");'
end_client_run "equip: a hero put on equipment and a weapon and took both off again, from the hub"
