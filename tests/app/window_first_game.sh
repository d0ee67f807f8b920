#!/usr/bin/env bash
# The first game in a desktop window on a virtual X server: a new player goes from the server
# list to the map hub with the first game's script, its taps and typed name going through the
# window. Each screen the desktop showed must equal, pixel for pixel, the frame the client drew
# for it, and be within a small share of the screenshot of the same screen from a headless run
# of the same script (compare_screenshots.js says how close). Then a person's session, with no
# script: the window's close button ends the game as the device's termination does.
#   window_first_game.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work"
mkdir -p "$work"
source "$here/tests/peers/peers.sh"
source "$here/tests/peers/xvfb.sh"
trap 'stop_peers; stop_xvfb' EXIT
start_xvfb "$work" || exit 1

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# play NAME [CLIENT_OPTIONS...]: a new player's first game against peers of its own.
play() {
  local name=$1 dir=$work/$1
  shift
  start_peers "$dir" "$dir/accounts.json" --ftue-done kFTUE_FTUE_1_1_3 || return 1
  write_peer_settings "$dir/settings.txt"
  prepare_writable "$dir/writable"
  timeout 180 "$client" --resources "$resources" --writable "$dir/writable" --placeholders --realtime \
    --settings "$dir/settings.txt" --script "$here/tests/fixtures/app/first_game.script" \
    --screenshots "$dir/frames" --shot-every 1000 --log-level warning "$@" >"$dir.log" 2>&1 ||
    fail "$name: the client failed (see $dir.log)"
  stop_peers
  grep -qx "reached MapScene" "$dir.log" || fail "$name: the map hub not reached"
}

play headless
DISPLAY=$XVFB_DISPLAY play window --window --window-shots "$work/window/screen"
grep -q "exited cleanly" "$work/window.log" || fail "window: the client did not end cleanly"
node "$here/tests/app/compare_screenshots.js" "$work/window/screen" "$work/window/frames" "$work/headless/frames" ||
  fail "the window's screens"
grep -h "TranslationDirector: no text for" "$work/window.log" && fail "a key shown without its text"

dir=$work/closed
start_peers "$dir" "$dir/accounts.json" --ftue-done kFTUE_FTUE_1_1_3 || exit 1
write_peer_settings "$dir/settings.txt"
prepare_writable "$dir/writable"
DISPLAY=$XVFB_DISPLAY "$client" --resources "$resources" --writable "$dir/writable" --placeholders \
  --settings "$dir/settings.txt" --window --log-level warning >"$dir.log" 2>&1 &
client_pid=$!
# A few seconds of play (the splash and the server list), then the close button.
if ! DISPLAY=$XVFB_DISPLAY python3 "$here/tests/app/close_window.py" qor 60 3; then
  fail "closed: no window to close"
  kill "$client_pid" 2>/dev/null
fi
wait "$client_pid" || fail "closed: the client failed (see $dir.log)"
stop_peers
grep -q "the window was closed" "$dir.log" && grep -q "game closed, exited cleanly" "$dir.log" ||
  fail "closed: the game did not end with the window"

if [ "$failures" = 0 ]; then
  echo "window: the first game played in a window to the map hub"
else
  echo "window: $failures failures"
fi
exit $((failures > 0))
