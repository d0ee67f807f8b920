#!/usr/bin/env bash
# A returning player watches a recommended battle record from the map hub (records.script): the
# real-time arena's record screen lists the server's records, the first is liked and replayed
# (fetched from the server) to its end, and leaving the replay comes back through the arena to the
# record screen. Checks the screens reached, that the list, the like and the fetch reached the game
# server and the list was asked for again on the way back, that the server's world counts the like
# (once, for this player), that the screen shows the new count before and after the replay, that
# the replay reached its result, every screenshot, and no text shown by its key.
#   records.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
begin_peer_run --returning "${ARENA_PEER_OPTIONS[@]}" || exit 1

tour_play records info

expect_reached "$work/client.log" MapScene PVPDungeonLayer battleRecordScene BattlePreloadLayer
[ "$(grep -c "^saw 13$" "$work/client.log")" = 2 ] || fail "the like's count did not show before and after the replay"
[ "$(grep -c "^reached battleRecordScene$" "$work/client.log")" = 2 ] || fail "the record screen did not open again"
grep -q "battle scene: result" "$work/client.log" || fail "the replay did not reach its result"
save_world "$work/world.json" || fail "no world from the game server"
tour_checks "requests and world" "$work/requests.json" "$work/world.json" <<'JS'
const { world, of, param, inOrder, problem, done } = require(process.env.TOUR_CHECKS);
inOrder(['pvp/index', 'pvp/replay', 'pvp/zan', 'pvp/GetReplay', 'pvp/index', 'pvp/replay']);
const ids = ['pvp/zan', 'pvp/GetReplay'].map((a) => of(a).map((r) => param(r, 'record_id')).join());
if (ids.join(' ') !== '501 501') problem(`liked ${ids[0]}, fetched ${ids[1]}: not the first record, 501`);
const first = (world.battleRecords || []).find((r) => r.id === '501') || {};
if (first.like_num !== '13' || (first.likers || []).join() !== '1001') {
  problem(`the world counts ${first.like_num} likes of 501, by ${first.likers}`);
}
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/records.script"
end_client_run "records: a recommended record liked and replayed to its end from the hub, and the record screen again"
