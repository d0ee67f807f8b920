#!/usr/bin/env bash
# The first game in a desktop window on a virtual X server: a new player goes from the server
# list to the map hub with the first game's script, its taps and typed name going through the
# window. Each screen the desktop showed must equal, pixel for pixel, the frame the client drew
# for it, and the window's run must reach the same screens in the same order as a headless run of
# the same script (compare_screenshots.js also prints how far each picture lies from the headless
# one: that depends on the machine's load, and fails nothing). Then a person's session, with no
# script: the window's close button ends the game as the device's termination does.
#   window_first_game.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/peers/xvfb.sh"
begin_client_run
start_xvfb "$work" || exit 1

# play NAME [CLIENT_OPTIONS...]: a new player's first game against peers of its own.
play() {
  local name=$1 dir=$work/$1
  shift
  start_client_peers "$dir" || return 1
  prepare_writable "$dir/writable"
  CLIENT_SECONDS=180 run_client "$dir.log" --writable "$dir/writable" --realtime --settings "$dir/settings.txt" \
    --script "$here/tests/fixtures/app/first_game.script" --screenshots "$dir/frames" --shot-every 1000 \
    --log-level warning "$@" || client_failed "$dir.log" "$name"
  stop_peers
  grep -qx "reached MapScene" "$dir.log" || fail "$name: the map hub not reached"
}

play headless
DISPLAY=$XVFB_DISPLAY play window --window --window-shots "$work/window/screen"
grep -q "exited cleanly" "$work/window.log" || fail "window: the client did not end cleanly"
node "$here/tests/app/compare_screenshots.js" "$work/window/screen" "$work/window/frames" "$work/headless/frames" ||
  fail "the window's screens"
# The screens each run reached (the script's expect lines), in order.
reached() { grep -E '^(reached|saw) ' "$1"; }
[ "$(reached "$work/window.log")" = "$(reached "$work/headless.log")" ] ||
  fail "window: other screens than the headless run's: $(reached "$work/window.log" | tr '\n' ' ')"
expect_texts "$work/window.log"

dir=$work/closed
start_client_peers "$dir" || exit 1
prepare_writable "$dir/writable"
DISPLAY=$XVFB_DISPLAY start_client "$dir.log" --writable "$dir/writable" --settings "$dir/settings.txt" --window \
  --log-level warning
# A few seconds of play (the splash and the server list), then the close button.
if ! DISPLAY=$XVFB_DISPLAY python3 "$here/tests/app/close_window.py" qor 60 3; then
  fail "closed: no window to close"
  kill "$CLIENT_PID" 2>/dev/null
fi
wait "$CLIENT_PID" || client_failed "$dir.log" closed
stop_peers
grep -q "the window was closed" "$dir.log" && grep -q "game closed, exited cleanly" "$dir.log" ||
  fail "closed: the game did not end with the window"
end_client_run "window: the first game played in a window to the map hub"
