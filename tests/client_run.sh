# What the client runs (the client_* tests) share: a fresh work folder, the built client run
# headless with the common options and a time limit, the checks of its log and its screenshots,
# and the cleanup of what they started. Sourced by those scripts after they set
#   client=CLIENT resources=RESOURCES work=WORK_DIR
# (the last names the folder the run keeps its files in); sets here to the tree's root and brings
# in tests/peers/peers.sh.
#   begin_client_run                 empties $work and stops what the run started when it ends
#   begin_peer_run [--returning] [GAME_SERVER_OPTIONS...]
#                                    the same, then start_client_peers in $work (with --returning
#                                    its accounts hold a player with a role) and a writable folder
#                                    in $work/writable that starts at the server list
#   fail MESSAGE                     prints a FAIL line and counts it in $failures
#   end_client_run PASS_LINE         checks that the game server's world equals the screen (check_world),
#                                    prints PASS_LINE, or the failures under its first words; exits
#   check_world                      the player's holdings on the game server (1001's) as each run
#                                    against it left them (LOG.world.json, which run_client saves when
#                                    the client ends; the world now for a run in the background)
#                                    against the state the client printed at the end of that run
#                                    (tests/tours/support/worldcheck.js); differences known for a
#                                    run are listed with their reasons in
#                                    tests/tours/support/world_differences.txt
#   run_client LOG [OPTIONS...]      the client on $resources with placeholder art and OPTIONS, its
#                                    output in LOG (-: the script's own), behind CLIENT_PREFIX (a
#                                    command, e.g. taskset); returns its exit status. Its time
#                                    follows its progress: it is stopped once neither LOG nor its
#                                    --screenshots folder changed for CLIENT_STALL_SECONDS (default
#                                    90; exit 143 and a line in LOG), and at the latest after three
#                                    times CLIENT_SECONDS (default 240; exit 124), so that a loaded
#                                    machine's slower run is not cut while it moves on
#   start_client LOG [OPTIONS...]    the same in the background; its process id in CLIENT_PID
#   play_script SCRIPT SHOTS LOG [LEVEL [SECONDS]]
#                                    a script against the peers started in $work
#   play_recorded SCRIPT SHOTS LOG REQUESTS [LEVEL [SECONDS]]
#                                    the same, counting a failed run, then the requests the game
#                                    server received into REQUESTS
#   save_world FILE                  the game server's world (GET /__control/world) as JSON in FILE
#   start_client_peers DIR [GAME_SERVER_OPTIONS...]
#                                    the peers with their accounts in DIR and the client's settings
#                                    for them in DIR/settings.txt (default options: the first game's)
#   client_failed LOG [WHO]          right after a failed run: counts it, with its exit status
#   client_aborted LOG               right after a failed run: says why and ends the script
#   expect_reached LOG SCREEN... [-- NEVER...]
#                                    the log says "reached SCREEN" for each, and for none after --
#   expect_texts LOG...              no text was shown by its key
#   expect_shaders LOG...            no shader was refused
#   expect_screenshots DIR...        no picture in the folders is of a single colour
#   expect_drawn DIR SHOT...         DIR/SHOT.png has something drawn on it
#   expect_script_drawn DIR SCRIPT   the same for each screenshot SCRIPT takes
#   battle_phases LOG                the battle scene's phases, comma-separated, in their order
# Bash only; needs node.

# shellcheck disable=SC2154  # client, resources and work: the sourcing script's
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/tests/peers/peers.sh"

failures=0
CLIENT_PIDS=()
# The progress watchers of the clients started in the background.
WATCHER_PIDS=()
# The logs of the runs against a game server, each "PORT LOG", for check_world.
WORLD_LOGS=()
CLIENT_PREFIX=()
# The players of the first game's peers have done the first tutorial chapter: the login leads to
# the map hub.
FIRST_GAME_PEER_OPTIONS=(--ftue-done kFTUE_FTUE_1_1_3)

begin_client_run() {
  rm -rf "$work"
  mkdir -p "$work"
  trap end_started EXIT
}

begin_peer_run() {
  begin_client_run
  if [ "${1:-}" = --returning ]; then
    shift
    # The player of the publisher stand-in's login already has a role.
    cat >"$work/accounts.json" <<'JSON'
{"1001|standin|local-session":{"userId":1001,"tgId":51001,"token":"session-1001","nickname":"Ayla","headId":42,"exp":1200}}
JSON
  fi
  start_client_peers "$work" "$@" || return 1
  prepare_writable "$work/writable"
}

# Ends the clients still running in the background, the peers and a virtual X server, each by
# the process id recorded when it started.
end_started() {
  local pid running
  # Only those not yet waited for: the id of one that ended may since name another process.
  running=" $(jobs -p | tr '\n' ' ') "
  for pid in "${CLIENT_PIDS[@]}"; do
    [[ $running == *" $pid "* ]] || continue
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  CLIENT_PIDS=()
  for pid in "${WATCHER_PIDS[@]}"; do
    [[ $running == *" $pid "* ]] || continue
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  WATCHER_PIDS=()
  stop_peers
  if declare -F stop_xvfb >/dev/null; then stop_xvfb; fi
  return 0
}

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The name of the run in the list of known differences: its script's folder and name.
world_run_name() {
  local script
  script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0" .sh)
  echo "${script#"$here"/tests/}"
}

# A client's log to check, unless it played another account (--player) or no game server runs.
remember_world_log() {
  local log=$1
  shift
  [ "$log" != - ] && [ -n "${GAME_PORT:-}" ] || return 0
  [[ " $* " == *" --player "* ]] && return 0
  WORLD_LOGS+=("$GAME_PORT $log")
}

check_world() {
  local entry logs=()
  [ -n "${GAME_PORT:-}" ] || return 0
  # Only the runs against the game server that runs now.
  for entry in "${WORLD_LOGS[@]}"; do
    [ "${entry%% *}" = "$GAME_PORT" ] && logs+=("${entry#* }")
  done
  [ ${#logs[@]} -gt 0 ] || return 0
  node "$here/tests/tours/support/worldcheck.js" "$GAME_PORT" "$(world_run_name)" \
    "$here/tests/tours/support/world_differences.txt" "${logs[@]}" ||
    fail "the game server's world and the screen differ"
}

# The line that says the run passed, or "NAME: N failures" with the words before its colon.
end_client_run() {
  check_world
  if [ "$failures" = 0 ]; then
    echo "$1"
  else
    echo "${1%%:*}: $failures failures (see $work)"
  fi
  exit $((failures > 0))
}

# The command of a run in CLIENT_COMMAND. Every screenshot gets the player's-eye check with the
# accepted pairs of the layout; EYE_CHECK (report or fail, else $QOR_EYE_CHECK, else fail) says
# whether a finding fails the run. CLIENT_FRAME (WxH) plays it on a frame of that size, the
# script's points taken on 1024x768 (each keeps to the edge its line names).
client_command() {
  local eye=() frame=()
  eye=(--eye-check "${EYE_CHECK:-${QOR_EYE_CHECK:-fail}}")
  [ -z "${CLIENT_FRAME:-}" ] || frame=(--frame "$CLIENT_FRAME" --script-frame 1024x768)
  CLIENT_COMMAND=(timeout $((3 * ${CLIENT_SECONDS:-240})) "${CLIENT_PREFIX[@]}" "$client" --resources "$resources"
    --placeholders --eye-accepted "$here/tests/fixtures/app/eye_accepted.txt" "${eye[@]}" "${frame[@]}" "$@")
}

# The folder of a client's --screenshots option, or nothing.
screenshot_folder() {
  while [ $# -gt 1 ]; do
    [ "$1" = --screenshots ] && { echo "$2"; return; }
    shift
  done
}

# watch_progress PID LOG [FOLDER]: stops the run PID once neither LOG nor FOLDER changed for
# CLIENT_STALL_SECONDS; ends with the run.
watch_progress() {
  local pid=$1 log=$2 folder=${3:-} last="" now still=0 limit=${CLIENT_STALL_SECONDS:-90}
  while kill -0 "$pid" 2>/dev/null; do
    sleep 5
    now="$(stat -c %s "$log" 2>/dev/null) $( [ -n "$folder" ] && find "$folder" -type f 2>/dev/null | wc -l)"
    if [ "$now" = "$last" ]; then still=$((still + 5)); else still=0 last=$now; fi
    if [ "$still" -ge "$limit" ]; then
      echo "client_run: no progress for $still s (its log and screenshots unchanged): stopped" >>"$log"
      kill "$pid" 2>/dev/null
      return 0
    fi
  done
}

run_client() {
  local log=$1 pid watcher status
  shift
  client_command "$@"
  remember_world_log "$log" "$@"
  if [ "$log" = - ]; then
    "${CLIENT_COMMAND[@]}"
    return
  fi
  "${CLIENT_COMMAND[@]}" >"$log" 2>&1 &
  pid=$!
  watch_progress "$pid" "$log" "$(screenshot_folder "$@")" &
  watcher=$!
  wait "$pid"
  status=$?
  kill "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null
  # The world as this run left it, for check_world: a later run may change it again.
  if [ "${#WORLD_LOGS[@]}" -gt 0 ] && [ "${WORLD_LOGS[-1]}" = "${GAME_PORT:-} $log" ]; then
    save_player_world "$log.world.json" || rm -f "$log.world.json"
  fi
  return $status
}

# The player 1001's holdings on the game server (GET /__control/holdings) into FILE.
save_player_world() {
  node -e "require('http').get('http://127.0.0.1:$GAME_PORT/__control/holdings',(r)=>{let b='';r.on('data',(c)=>b+=c);r.on('end',()=>{require('fs').writeFileSync(process.argv[1],b);process.exit(r.statusCode===200?0:1)})}).on('error',()=>process.exit(1))" "$1"
}

start_client() {
  local log=$1
  shift
  client_command "$@"
  remember_world_log "$log" "$@"
  "${CLIENT_COMMAND[@]}" >"$log" 2>&1 &
  CLIENT_PID=$!
  CLIENT_PIDS+=("$CLIENT_PID")
  watch_progress "$CLIENT_PID" "$log" "$(screenshot_folder "$@")" &
  WATCHER_PIDS+=("$!")
}

# The client against the peers started in $work, as most runs play it: the writable folder of
# prepare_writable in $work/writable and the settings of start_client_peers, on the fixed clock
# (which waits in real time while a request, a download or a Pomelo message is on its way), the
# script's pictures only. Returns the client's exit status (124: out of time, 143: no progress).
play_script() {
  local script=$1 shots=$2 log=$3 level=${4:-info}
  CLIENT_SECONDS=${5:-180} run_client "$log" --writable "$work/writable" --settings "$work/settings.txt" \
    --script "$script" --screenshots "$shots" --shot-every 1000 --log-level "$level"
}

play_recorded() {
  local requests=$4
  play_script "$1" "$2" "$3" "${@:5}" || client_failed "$3"
  peer_requests "$requests" || fail "no requests from the peer ($(log_name "$requests"))"
}

save_world() {
  node -e "require('http').get('http://127.0.0.1:$GAME_PORT/__control/world',(r)=>{let b='';r.on('data',(c)=>b+=c);r.on('end',()=>{require('fs').writeFileSync(process.argv[1],b);process.exit(r.statusCode===200?0:1)})}).on('error',()=>process.exit(1))" "$1"
}

start_client_peers() {
  local dir=$1
  shift
  [ $# -gt 0 ] || set -- "${FIRST_GAME_PEER_OPTIONS[@]}"
  start_peers "$dir" "$dir/accounts.json" "$@" || return 1
  write_peer_settings "$dir/settings.txt"
}

# A log's name for messages: its path in the work folder.
log_name() {
  echo "${1#"$work"/}"
}

# The lines of a client's log that tell why a run went wrong, into the test's output: the log
# itself is gone with the next run of the test.
client_trouble() {
  grep -E "script line|cannot write|no frame|could not be written|Sanitizer|runtime error|Tracer caught" "$1" |
    head -20
}

client_failed() {
  local status=$? log=$1 who=${2:+$2: }
  fail "${who}the client failed with exit $status (124: out of time, 143: no progress; see $log)"
  client_trouble "$log"
}

client_aborted() {
  local status=$? log=$1
  echo "FAIL: the client failed with exit $status (124: out of time, 143: no progress; see $log)"
  client_trouble "$log"
  exit 1
}

expect_reached() {
  local log=$1 never=0 screen
  shift
  for screen in "$@"; do
    if [ "$screen" = "--" ]; then
      never=1
    elif [ "$never" = 0 ]; then
      grep -qx "reached $screen" "$log" || fail "$(log_name "$log"): $screen not reached"
    else
      grep -qx "reached $screen" "$log" && fail "$(log_name "$log"): $screen reached"
    fi
  done
  return 0
}

# A screen that looked up a text the data lacks would show the bare key.
expect_texts() {
  grep -h "TranslationDirector: no text for" "$@" && fail "a key shown without its text ($(log_name "$1"))"
  return 0
}

expect_shaders() {
  grep -h "CCGLProgram: cannot" "$@" && fail "a shader was refused ($(log_name "$1"))"
  return 0
}

# A picture of a single colour is a screen that was not really drawn.
expect_screenshots() {
  node "$here/tests/app/check_screenshots.js" "$@" || fail "screenshots ($(log_name "$1"))"
}

# An empty frame compresses to about 2 KB: a picture of a screen is far larger.
expect_drawn() {
  local dir=$1 shot size
  shift
  for shot in "$@"; do
    size=$(stat -c %s "$dir/$shot.png" 2>/dev/null || echo 0)
    [ "$size" -gt 10000 ] || fail "$(log_name "$dir")/$shot.png missing or empty"
  done
}

expect_script_drawn() {
  local shots
  mapfile -t shots < <(awk '$1 == "screenshot" { sub(/\.png$/, "", $2); print $2 }' "$2")
  expect_drawn "$1" "${shots[@]}"
}

battle_phases() {
  sed -n 's/.*battle scene: \(.*\)$/\1/p' "$1" | paste -sd, -
}
