#!/usr/bin/env bash
# A returning player opens the rank boards from the hub: checks that rank/list reached the game
# server, that the world holds the scores the boards were built from, and that the screen shows
# the player's own place, name and fight score and a person of the world on the boards.
#   rankings.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run --returning || exit 1
peer_player '{"exp":"5000","fightScore":8642,"rankScore":135,"pvpScore":975}' || fail "the game server took no player"

play_recorded "$here/tests/tours/rankings.script" "$work/shots" "$work/client.log" "$work/requests.json" warning 240
save_world "$work/world.json" || fail "no world from the game server"
expect_reached "$work/client.log" MapScene CGameRankListLayer
node - "$work/requests.json" "$work/world.json" <<'JS' || fail "requests and world"
const fs = require('fs');
const seen = JSON.parse(fs.readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const world = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
let ok = true;
const check = (good, what) => { if (!good) { console.log(what); ok = false; } };
const lists = seen.filter((r) => r.module === 'rank' && r.action === 'list');
check(lists.length === 1, `one rank/list: ${lists.length}`);
for (const r of seen) check(r.signOk, `unsigned ${r.module}/${r.action}`);
const p = world.players['1001'];
check(p && p.fightScore === 8642 && p.rankScore === 135 && p.pvpScore === 975,
      `the world's scores: ${p && [p.fightScore, p.rankScore, p.pvpScore].join(' ')}`);
process.exit(ok ? 0 : 1);
JS
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "rankings tour: the rank boards opened from the hub, built from the world's players"
