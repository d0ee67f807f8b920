#!/usr/bin/env bash
# The first game end to end against the local peers: a new player goes from the server list
# through the commander choice to the map hub; a second run of the same player resumes at the
# remembered server and logs straight in. Checks the screens reached, the requests the game
# server received, in order, and the chat entries and tracking records the Pomelo peer received.
#   first_game.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run || exit 1

# play NAME SCRIPT [LOG_LEVEL]: runs the client, keeps its output and the requests the peer received.
play() {
  local name=$1 script=$2 level=${3:-warning}
  peer_reset
  play_recorded "$here/tests/fixtures/app/$script" "$work/$name" "$work/$name.log" "$work/$name.requests.json" \
    "$level"
}

# expect_requests NAME "module/action ..." [KEY=VALUE of the register request...]
expect_requests() {
  local name=$1 expected=$2
  shift 2
  node - "$work/$name.requests.json" "$expected" "$@" <<'JS' || fail "$name: requests"
const [file, expected, ...pairs] = process.argv.slice(2);
const seen = JSON.parse(require('fs').readFileSync(file, 'utf8'));
const game = seen.filter((r) => r.module);
const actions = game.map((r) => `${r.module}/${r.action}`).join(' ');
let ok = actions === expected;
if (!ok) console.log(`requests: ${actions}\n expected: ${expected}`);
for (const r of game) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
const register = game.find((r) => r.action === 'register');
for (const pair of pairs) {
  const [key, value] = pair.split('=');
  const got = register && (register.params.find((p) => p[0] === key) || [])[1];
  if (got !== value) { console.log(`register ${key}: ${got}, expected ${value}`); ok = false; }
}
process.exit(ok ? 0 : 1);
JS
}

play new-player first_game.script
expect_reached "$work/new-player.log" ServerListLayer WelcomeBtnLayer ChooseCommander MapScene
expect_requests new-player \
  "check/server user/login user/register notice/notice map/index email/getUserEmail user/cards group/get card/getcardcomponents" \
  headId=42 nickname=Ayla

# expect_chat_entries COUNT: the Pomelo peer got that many chat entries, each of the player on
# the chosen server.
expect_chat_entries() {
  local count
  count=$(grep -c '"name":"Ayla"' "$work/chat-entries.log" 2>/dev/null)
  [ "${count:-0}" = "$1" ] || fail "chat entries: ${count:-0}, expected $1"
  grep -v '"world":"1"' "$work/chat-entries.log" 2>/dev/null | grep -q . && fail "a chat entry for another world"
}
expect_chat_entries 1

# The tracking client reached the Pomelo peer: the first launch's activation and the login's
# heartbeat, which carries the player.
node - "$work/tracking.log" <<'JS' || fail "tracking records"
const lines = require('fs').readFileSync(process.argv[2], 'utf8').split('\n').filter(Boolean);
const records = lines.map((l) => JSON.parse(l));
const counters = records.map((r) => r.counterid);
let ok = counters.includes('activate') &&
  records.some((r) => r.counterid === 'heartbeat' && r.userid !== '');
if (!ok) console.log(`tracking: ${counters.join(' ')}`);
process.exit(ok ? 0 : 1);
JS

play returning-player returning_player.script info
expect_reached "$work/returning-player.log" WelcomeBtnLayer MapScene GameMapLayer HomeBaseScene DungeonDescPanel -- ServerListLayer \
  ChooseCommander
# Opening the dust dungeon replays the map's tutorial talk, which waits for a tap; its panel asks
# for the supply levels, the first request of the day in the game, which logs in again silently.
expect_requests returning-player "check/server user/login notice/notice map/index email/getUserEmail user/cards group/get card/getcardcomponents dungeon/rush user/autoLogin"
expect_chat_entries 2

# Every screen was drawn: no screenshot of a single colour, no shader refused.
expect_screenshots "$work/new-player" "$work/returning-player"
expect_shaders "$work/new-player.log" "$work/returning-player.log"
expect_texts "$work/new-player.log" "$work/returning-player.log"
end_client_run "first game: new and returning player reached the map hub"
