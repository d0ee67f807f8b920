#!/usr/bin/env bash
# A returning player claims a finished task's reward from the hub's task window: checks that
# task/taskreward for the finished task reached the game server, that the server's world holds
# the task as claimed and its 500 coins paid, and that the screen shows the raised coins.
#   tasks.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/economy.sh"
begin_peer_run --returning || exit 1
peer_player '{"exp":"5000","coins":1000}' || fail "the game server took no player"

play_recorded "$here/tests/tours/tasks.script" "$work/shots" "$work/client.log" "$work/requests.json" warning 240
tour_world "$work/world.json" || fail "no world from the game server"
expect_reached "$work/client.log" MapScene CGameGeneralNoticeFrameLayer
node - "$work/requests.json" "$work/world.json" <<'JS' || fail "requests and world"
const fs = require('fs');
const seen = JSON.parse(fs.readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const world = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
const param = (r, k) => (r.params.find(([n]) => n === k) || [])[1];
const claims = seen.filter((r) => r.module === 'task' && r.action === 'taskreward');
let ok = true;
const check = (good, what) => { if (!good) { console.log(what); ok = false; } };
check(claims.length === 1 && param(claims[0], 'TaskID') === '1001',
      `one claim of task 1001: ${claims.map((r) => param(r, 'TaskID')).join(' ') || 'none'}`);
for (const r of seen) check(r.signOk, `unsigned ${r.module}/${r.action}`);
const p = world.players['1001'];
check(p && p.tasks['1001'] && p.tasks['1001'].claimed, 'task 1001 not claimed in the world');
check(p && p.coins === 1500, `the world's coins: ${p && p.coins}, not 1500`);
process.exit(ok ? 0 : 1);
JS
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "tasks tour: a finished task's reward claimed from the hub"
