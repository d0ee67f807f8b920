#!/usr/bin/env bash
# The fresh world's first group (its front row full) is edited and saved against the local game
# server (group_edit.script): one hero put into an open slot of the back row, one taken out of the
# front row for a card of the list; group/set reached the server with the new slots, the world's
# group, its cards and fight score changed, and the group opened again shows the same.
#   group_edit.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/home_world.sh"
tour_player '{"exp":"5000"}'

home_start group_edit.script group
expect_reached "$work/group.log" HomeItemGroupLayer
grep -c "^saw 战斗力：944$" "$work/group.log" | grep -qx 2 || fail "group: the new fight score not shown after the save"
world_check group '
  const saves = sent("group/set");
  assert.strictEqual(saves.length, 1, "one group/set");
  const heroOf = (id) => (me.cards.find((c) => c.id === id) || {}).cid;
  const [first] = me.groups;
  assert.deepStrictEqual(first.list.map(heroOf), ["1001", "1167", "1117", "1123", "1128", undefined, "1147",
                                                  undefined, undefined, undefined],
                   "the slots hold heroes 1001 and 1167, the starting heroes 1117, 1123 and 1128, and 1147");
  assert.strictEqual(saves[0].cards, first.list.join(","), "the world keeps the slots sent");
  assert.strictEqual(me.cards.find((c) => c.id === "5002").group_id, "0", "hero 1002 left the group");
  for (const id of [first.list[1], first.list[6]]) assert.strictEqual(me.cards.find((c) => c.id === id).group_id, "1");
  assert.strictEqual(me.fightScore, 944, "the fight score the screen shows");'
end_client_run "group edit: a hero put into the first group, another taken out, saved and shown again, from the hub"
