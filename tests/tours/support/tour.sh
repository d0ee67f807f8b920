# shellcheck shell=bash
# shellcheck disable=SC2154  # here and work: client_run.sh's and the sourcing script's
# What the tours share, sourced after tests/client_run.sh:
#   tour_player JSON [BEFORE]    a returning player's peers (begin_peer_run --returning), the
#                                player 1001 prepared with JSON (POST /__control/player); with
#                                BEFORE, the game server's world as it starts in that file
#   tour_play NAME [LEVEL [SECONDS]]
#                                plays NAME.script of the tours (play_recorded): its pictures in
#                                $work/shots, its log in $work/client.log, the requests the game
#                                server received in $work/requests.json
#   tour_checks WHAT REQUESTS [WORLD [WORLD_BEFORE]] <<'JS'
#                                runs the JS on standard input with node, which reads the files
#                                through require(process.env.TOUR_CHECKS) (support/checks.js);
#                                counts a failure "WHAT" when it exits non-zero
#   expect_saw LOG TEXT...       the screen showed each TEXT ("saw TEXT" in LOG)
#   expect_pictures LOG SHOTS [SCRIPT]
#                                every picture in SHOTS drawn (each one SCRIPT takes too) and no
#                                text in LOG shown by its key
#   tour_lose MODULE ACTION [MODE]
#                                the game server loses the reply of the next MODULE/ACTION request
#                                after it committed it (POST /__control/lose; MODE close or cut)
#   forget_world_logs            leaves the runs so far out of the end's world check (a run whose
#                                screen is known to lag the world, checked by the tour itself)
#   ARENA_PEER_OPTIONS           the peers' options for the arena's tours: the hub free of
#                                tutorial steps, the arena's own included
# Bash only; needs node.

# shellcheck disable=SC2034  # used by the tours that source this
ARENA_PEER_OPTIONS=(--ftue-done
  "kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click,kFTUE_Trigger_PVP_1,kFTUE_PVP_1_Click")

tour_player() {
  begin_peer_run --returning || exit 1
  peer_player "$1" || { fail "the game server took no player"; return; }
  [ -z "${2:-}" ] || save_world "$2" || fail "the game server's world"
}

tour_play() {
  play_recorded "$here/tests/tours/$1.script" "$work/shots" "$work/client.log" "$work/requests.json" "${@:2}"
}

tour_checks() {
  local what=$1
  shift
  TOUR_CHECKS="$here/tests/tours/support/checks.js" node - "$@" || fail "$what"
}

tour_lose() {
  node -e "const q=require('http').request({host:'127.0.0.1',port:$GAME_PORT,path:'/__control/lose',method:'POST'},(r)=>{r.resume();r.on('end',()=>process.exit(r.statusCode===200?0:1))});q.on('error',()=>process.exit(1));q.end(process.argv[1])" \
    "{\"module\":\"$1\",\"action\":\"$2\",\"mode\":\"${3:-close}\"}"
}

forget_world_logs() {
  WORLD_LOGS=()
}

expect_saw() {
  local log=$1 text
  shift
  for text in "$@"; do
    grep -qx "saw $text" "$log" || fail "the screen never showed \"$text\""
  done
}

expect_pictures() {
  local log=$1 shots=$2
  [ -z "${3:-}" ] || expect_script_drawn "$shots" "$3"
  expect_screenshots "$shots"
  expect_texts "$log"
}
