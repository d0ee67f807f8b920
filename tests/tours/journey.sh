#!/usr/bin/env bash
# A hero journey from the map hub: a returning player with no journey running and two cards of
# one healer goes through the Produce menu into the home base, swipes to the journey machine,
# puts one card on the machine and the other on the sacrifice slot, starts the journey, hands in
# the materials of one task and finishes it. Checks the journey's requests in order, that the
# server's world used up the sacrificed card and the materials and keeps the journey and the task
# finished, and that the screen shows the task's progress and the journey's one finished task.
#   journey.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
# The starting heroes: two healers (hero 1005, rarity 2: a journey of six tasks for one
# sacrifice) and two others. The fresh world puts the first three into the first group's front
# row beside the fixture's two cards: the healer 5201 stands third in the list and starts the
# journey; the other healer, 5204, is in no group and can be sacrificed.
begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2 \
  --starting-heroes 1005,1117,1123,1005 || exit 1
# Past the home base's unlock level, no journey running, and the three moonstones (material 2) the
# healer's third task asks for.
peer_player '{"exp":"5000","journey":"","stacks":{"4":{"2":3}}}' || fail "the game server took no player"

play_recorded "$here/tests/tours/journey.script" "$work/shots" "$work/client.log" "$work/requests.json" info 240
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene HomeBaseScene MachineJourney

node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const param = (r, key) => (r.params.find((p) => p[0] === key) || [])[1];
const journey = seen.filter((r) => r.module === 'card' && ['starthero', 'sf', 'setfinishcomponents'].includes(r.action))
  .map((r) => r.action === 'starthero' ? `starthero:${param(r, 'cardId')}:${param(r, 'cards')}:${param(r, 'cardComp')}`
    : r.action === 'sf' ? `sf:${param(r, 'mid')}:${param(r, 'num')}:${param(r, 'machineComp')}`
      : `setfinishcomponents:${param(r, 'cardId')}:${param(r, 'components')}`);
const expected = 'starthero:5201:5204:s sf:2:3:5201_1_0_2_0_3_3 setfinishcomponents:5201:s_3';
let ok = journey.join(' ') === expected;
if (!ok) console.log(`journey requests: ${journey.join(' ')}\n expected: ${expected}`);
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
process.exit(ok ? 0 : 1);
JS

# The server's world: the sacrifice used up, the moonstones handed in, the journey's progress and
# the card's finished task kept.
save_world "$work/world.json" || fail "no world from the peer"
node - "$work/world.json" <<'JS' || fail "the world does not hold the journey"
const p = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).players['1001'];
const card = (id) => p.cards.find((c) => c.id === id);
const problems = [];
if (card('5204')) problems.push('the sacrificed card 5204 is still held');
if (!card('5201') || card('5201').components !== 's_3') problems.push(`card 5201: ${JSON.stringify(card('5201'))}`);
if (!String(p.components).startsWith('5201_')) problems.push(`journey components: ${p.components}`);
if ((p.stacks['4'] || {})['2']) problems.push(`moonstones left: ${p.stacks['4']['2']}`);
for (const problem of problems) console.log(problem);
process.exit(problems.length ? 1 : 0);
JS

expect_script_drawn "$work/shots" "$here/tests/tours/journey.script"
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "journey tour: a journey started from the hub, a task's materials handed in and the task finished"
