#!/usr/bin/env bash
# Tour: a returning player at a high level trains a hero card from the map hub: the Produce menu's
# card groups, a swipe to the training machine, the list's first card dragged into the machine,
# the start button and the result panel. Checks the screens reached, the training request, that
# the server's world raised the card's level, the result panel, that every screenshot was drawn
# and that no text was shown by its key.
#   training.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run --returning || exit 1
# Experience enough for every machine of the home base; the player's world as it starts.
peer_player '{"exp":"5000"}' && save_world "$work/world-before.json" || fail "the game server's world"

play_recorded "$here/tests/tours/training.script" "$work/shots" "$work/client.log" "$work/requests.json" warning

expect_reached "$work/client.log" MapScene HomeBaseScene HomeItemGroupLayer HomeItemTrainingLayer
grep -q "^saw 训练完成！$" "$work/client.log" || fail "no result panel"
save_world "$work/world.json" || fail "the game server's world after the run"
node - "$work/world-before.json" "$work/world.json" "$work/requests.json" <<'JS' || fail "the training"
const read = (f) => JSON.parse(require('fs').readFileSync(f, 'utf8'));
const [before, after, requests] = process.argv.slice(2).map(read);
const upgrades = requests.filter((r) => r.module === 'card' && r.action === 'upgrade');
const id = upgrades.length && (upgrades[0].params.find((p) => p[0] === 'cardId') || [])[1];
const [old, card] = [before, after].map((w) => w.players['1001'].cards.find((c) => c.id === id));
let ok = upgrades.length === 1 && upgrades[0].signOk && old && card && Number(card.level) === Number(old.level) + 1;
if (!ok) console.log(`card/upgrade ${upgrades.length} times, card ${id}: ${old && old.level} -> ${card && card.level}`);
process.exit(ok ? 0 : 1);
JS
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "training: a hero card trained from the hub"
