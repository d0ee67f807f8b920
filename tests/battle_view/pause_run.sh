#!/usr/bin/env bash
# The pause dialog of a stage battle on the headless client, in two runs: one taps the time board,
# sees the dialog and resumes, and the battle goes on to its result; the other gives the battle up
# from the dialog and reaches the result at once. The result report goes to the local game server.
#   pause_run.sh CLIENT RESOURCES BATTLE_FILE WORK_DIR
set -uo pipefail
client=$1 resources=$2 battle=$3 work=$4
source "$(dirname "$0")/../client_run.sh"
begin_client_run
start_game_server "$work" || exit 1
write_peer_settings "$work/settings.txt"
write_game_addresses "$work/settings.txt"
run() {
  local name=$1
  mkdir -p "$work/$name/shots"
  run_client "$work/$name/run.log" --writable "$work/$name/writable" --settings "$work/settings.txt" \
    --own-battle "$battle" --script "$here/tests/fixtures/battle_view/$name.script" \
    --screenshots "$work/$name/shots" --shot-every 1000 --log-level info || client_failed "$work/$name/run.log" "$name"
}
# The frame of one of the scene's phases or pause events.
frame_of() { sed -n "s/.*\[ *\([0-9]*\)\] battle scene: $2\$/\1/p" "$1" | head -1; }

run pause_resume
log="$work/pause_resume/run.log"
p=$(battle_phases "$log")
[ "$p" = "opening,preparation,fighting,paused,resumed,after battle,result" ] || fail "resume run phases: $p"
expect_drawn "$work/pause_resume/shots" 01-paused

run pause_quit
log="$work/pause_quit/run.log"
p=$(battle_phases "$log")
[ "$p" = "opening,preparation,fighting,paused,resumed,after battle,result" ] || fail "quit run phases: $p"
# Given up: the battle ends on the next step and its result follows the end delay of 2.6 s.
paused=$(frame_of "$log" paused) result=$(frame_of "$log" result)
[ -n "$paused" ] && [ -n "$result" ] && [ $((result - paused)) -lt 150 ] ||
  fail "the result came $((${result:-0} - ${paused:-0})) frames after the pause"
grep -q "win:false" "$log" || fail "the given-up battle was not lost"
end_client_run "pause run: resumed and given up"
