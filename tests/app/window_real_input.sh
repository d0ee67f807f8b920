#!/usr/bin/env bash
# A person's first game in the desktop window, played with real input events (the X test
# extension, tests/app/xinput.py) on a virtual X server at 1024x768, 1280x720 and 800x600: the
# server list, start, a nickname typed with a Backspace over a two-byte character and a
# non-ASCII one, Return, the hub, the chat panel's list turned by the wheel and dragged, a
# message typed and sent, and the window manager's close. Checked: the widget that took each
# click and each wheel notch (the debug log), the message at the chat peer, a clean end with
# the window, and each screen's player's-eye findings, of which a frame size may add none to
# those of the design's own size.
#   window_real_input.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/peers/xvfb.sh"
begin_client_run
start_xvfb "$work" || exit 1
# The chat peer logs each route it hears, the message sent among them.
export PEER_TRACE=1

# place W H < STEPS: the steps with their points on a W x H frame. The design's height fills the
# frame; its width follows the frame's shape, and a point keeps its distance (scaled) from the
# edge its widget keeps to.
place() {
  awk -v w="$1" -v h="$2" '
    function px(anchor, x,   s) {
      s = h / 768
      if (anchor == "L") return sprintf("%.0f", x * s)
      if (anchor == "R") return sprintf("%.0f", w - (1024 - x) * s)
      return sprintf("%.0f", w / 2 + (x - 512) * s)
    }
    function py(y) { return sprintf("%.0f", y * h / 768) }
    $1 == "click" || $1 == "wheel" || $1 == "hwheel" { $3 = px($2, $3); $4 = py($4); $2 = ""; $0 = $0; $1 = $1 }
    $1 == "drag" { $3 = px($2, $3); $4 = py($4); $5 = px($2, $5); $6 = py($6); $2 = ""; $0 = $0; $1 = $1 }
    { print }'
}

# The findings of a run, without the frame they were seen on or the measures that come with them.
findings() {
  sed -n "s/^player's eye: \([a-z-]* [^\"]*\"[^\"]*\"\).*/\1/p" "$1" | sort -u
}

# check_takers LOG STEPS NAME: the n-th click or wheel notch of the steps against the n-th line
# the log has of one, and its taker against the one the steps mean.
check_takers() {
  local log=$1 steps=$2 name=$3 expected=() got=() i
  mapfile -t expected < <(awk '
    $1 == "click" { print "click " $2 " " $3 }
    $1 == "drag" { print "click " $2 " " $3 }
    $1 == "wheel" || $1 == "hwheel" { for (i = 0; i < ($4 < 0 ? -$4 : $4); ++i) print "wheel " $2 " " $3 }' "$steps")
  mapfile -t got < <(grep -oE "(click|wheel) [0-9.]+ [0-9.]+: .*" "$log")
  # "CLASS #TAG at X,Y" for a click's taker.
  local want=("the touch went to ServerList .*" "the touch went to CGameNormalButton .*" \
    "the touch went to cocos2d::extension::CCEditBox .*" "the touch went to CGameNormalButton .*" \
    "the touch went to CGameNormalButton #50 .*" "the list .* scrolled" "the list .* scrolled" \
    "the touch went to .*" "the touch went to cocos2d::extension::CCEditBox .*")
  [ "${#got[@]}" = "${#expected[@]}" ] || fail "$name: ${#got[@]} clicks and notches in the log, ${#expected[@]} played"
  for ((i = 0; i < ${#expected[@]} && i < ${#got[@]}; ++i)); do
    [[ ${got[$i]} =~ ^${expected[$i]}:\ ${want[$i]}$ ]] || fail "$name: '${got[$i]}', wanted '${expected[$i]}: ${want[$i]}'"
  done
}

play() {
  local width=$1 height=$2 name=${1}x${2} dir=$work/${1}x${2}
  start_client_peers "$dir" || { fail "$name: no peers"; return; }
  prepare_writable "$dir/writable"
  place "$width" "$height" <"$here/tests/fixtures/app/window_person.steps" >"$dir/steps"
  DISPLAY=$XVFB_DISPLAY CLIENT_SECONDS=300 start_client "$dir.log" --writable "$dir/writable" \
    --settings "$dir/settings.txt" --realtime --window --frame "${width}x${height}" \
    --script "$here/tests/fixtures/app/window_person.script" --screenshots "$dir/frames" --shot-every 1000 \
    --eye-check report --log-level debug
  if ! DISPLAY=$XVFB_DISPLAY python3 "$here/tests/app/xinput.py" "$dir/steps" "$dir.log" >"$dir/xinput.log"; then
    fail "$name: $(tail -1 "$dir/xinput.log")"
    kill "$CLIENT_PID" 2>/dev/null
  fi
  wait "$CLIENT_PID" || client_failed "$dir.log" "$name"
  stop_peers
  grep -q "the window was closed" "$dir.log" && grep -q "game closed, exited cleanly" "$dir.log" ||
    fail "$name: the game did not end with the window"
  grep "chat.qor.worldchat" "$dir/pomelo-peer.log" | grep -q "Hello w" || fail "$name: no chat message at the peer"
  check_takers "$dir.log" "$dir/steps" "$name"
  findings "$dir.log" >"$dir/findings.txt"
  echo "$name: $(wc -l <"$dir/findings.txt") player's-eye findings"
}

play 1024 768
play 1280 720
play 800 600
for size in 1280x720 800x600; do
  extra=$(comm -13 "$work/1024x768/findings.txt" "$work/$size/findings.txt")
  [ -z "$extra" ] || fail "$size: player's-eye findings the design's size does not have:
$extra"
done
expect_texts "$work/1024x768.log" "$work/1280x720.log" "$work/800x600.log"
end_client_run "window real input: played with the mouse and keyboard at three frame sizes"
