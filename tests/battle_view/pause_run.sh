#!/usr/bin/env bash
# The pause dialog of a stage battle on the headless client, in two runs: one taps the time board,
# sees the dialog and resumes, and the battle goes on to its result; the other gives the battle up
# from the dialog and reaches the result at once. The result report goes to the local game server.
#   pause_run.sh CLIENT RESOURCES BATTLE_FILE WORK_DIR
set -uo pipefail
client=$1 resources=$2 battle=$3 work=$4
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work"
mkdir -p "$work"
source "$here/tests/peers/peers.sh"
trap stop_peers EXIT
start_game_server "$work" || exit 1
write_peer_settings "$work/settings.txt"
write_game_addresses "$work/settings.txt"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
run() {
  local name=$1
  mkdir -p "$work/$name/shots"
  timeout 240 "$client" --resources "$resources" --writable "$work/$name/writable" --placeholders \
    --settings "$work/settings.txt" --own-battle "$battle" \
    --script "$here/tests/fixtures/battle_view/$name.script" --screenshots "$work/$name/shots" \
    --shot-every 1000 --log-level info >"$work/$name/run.log" 2>&1 || fail "$name: the client failed with exit $? (124: out of time; see $work/$name/run.log)"
}
# The scene's phases and pause events in their order, and the frame of one of them.
phases() { sed -n 's/.*battle scene: \(.*\)$/\1/p' "$1" | paste -sd, -; }
frame_of() { sed -n "s/.*\[ *\([0-9]*\)\] battle scene: $2\$/\1/p" "$1" | head -1; }

run pause_resume
log="$work/pause_resume/run.log"
p=$(phases "$log")
[ "$p" = "opening,preparation,fighting,paused,resumed,after battle,result" ] || fail "resume run phases: $p"
size=$(stat -c %s "$work/pause_resume/shots/01-paused.png" 2>/dev/null || echo 0)
[ "$size" -gt 10000 ] || fail "01-paused.png missing or empty"

run pause_quit
log="$work/pause_quit/run.log"
p=$(phases "$log")
[ "$p" = "opening,preparation,fighting,paused,resumed,after battle,result" ] || fail "quit run phases: $p"
# Given up: the battle ends on the next step and its result follows the end delay of 2.6 s.
paused=$(frame_of "$log" paused) result=$(frame_of "$log" result)
[ -n "$paused" ] && [ -n "$result" ] && [ $((result - paused)) -lt 150 ] ||
  fail "the result came $((${result:-0} - ${paused:-0})) frames after the pause"
grep -q "win:false" "$log" || fail "the given-up battle was not lost"
[ "$failures" = 0 ] && echo "pause run: resumed and given up"
