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
# The hub free of tutorial steps, the arena's own included.
begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click,kFTUE_Trigger_PVP_1,kFTUE_PVP_1_Click ||
  exit 1

play_recorded "$here/tests/tours/records.script" "$work/shots" "$work/client.log" "$work/requests.json" info

expect_reached "$work/client.log" MapScene PVPDungeonLayer battleRecordScene BattlePreloadLayer
[ "$(grep -c "^saw 13$" "$work/client.log")" = 2 ] || fail "the like's count did not show before and after the replay"
[ "$(grep -c "^reached battleRecordScene$" "$work/client.log")" = 2 ] || fail "the record screen did not open again"
grep -q "battle scene: result" "$work/client.log" || fail "the replay did not reach its result"
node "$here/tests/tours/arena_check.js" "$GAME_PORT" "$work/requests.json" records || fail "requests and world"
expect_script_drawn "$work/shots" "$here/tests/tours/records.script"
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "records: a recommended record liked and replayed to its end from the hub, and the record screen again"
