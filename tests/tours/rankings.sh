#!/usr/bin/env bash
# A returning player opens the rank boards from the hub: checks that rank/list reached the game
# server, that the world holds the scores the boards were built from, and that the screen shows
# the player's own place, name and fight score and a person of the world on the boards.
#   rankings.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
tour_player '{"exp":"5000","fightScore":8642,"rankScore":135,"pvpScore":975}'

tour_play rankings warning 240
save_world "$work/world.json" || fail "no world from the game server"
expect_reached "$work/client.log" MapScene CGameRankListLayer
tour_checks "requests and world" "$work/requests.json" "$work/world.json" <<'JS'
const { me: p, of, check, done } = require(process.env.TOUR_CHECKS);
const lists = of('rank/list');
check(lists.length === 1, `one rank/list: ${lists.length}`);
check(p && p.fightScore === 8642 && p.rankScore === 135 && p.pvpScore === 975,
      `the world's scores: ${p && [p.fightScore, p.rankScore, p.pvpScore].join(' ')}`);
done();
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "rankings tour: the rank boards opened from the hub, built from the world's players"
