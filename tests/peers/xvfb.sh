# A virtual X server for the client's window in tests, on the first free display number, with no
# TCP listener; stopped by the process id recorded when it started. Sourced by the window test:
#   start_xvfb DIR    its log goes to DIR; sets XVFB_DISPLAY (":N") and XVFB_PID
#   stop_xvfb         ends the recorded process
# Bash only; needs Xvfb (scripts/setup installs it).

XVFB_PID=""
XVFB_DISPLAY=""

start_xvfb() {
  local dir=$1
  mkdir -p "$dir"
  rm -f "$dir/xvfb.display"
  # Larger than the window, so that none of it is off the screen (what is off it reads black).
  # The display number comes back on descriptor 3 once the server accepts clients.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/xvfb.display" >"$dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local number=""
  for _ in $(seq 200); do
    number=$(tr -dc '0-9' <"$dir/xvfb.display" 2>/dev/null)
    [ -n "$number" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$number" ]; then
    echo "xvfb: the X server did not start (see $dir/xvfb.log)" >&2
    stop_xvfb
    return 1
  fi
  XVFB_DISPLAY=":$number"
}

stop_xvfb() {
  [ -n "$XVFB_PID" ] || return 0
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
}
