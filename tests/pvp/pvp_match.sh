#!/usr/bin/env bash
# Real-time PvP between headless clients through the Pomelo peer, each logged in to the game
# server as a player of its own:
#   plain    two clients pair, play and finish the match: the same commands, the same final
#            battle hash and mirrored records (tests/pvp/check_match.js); each end's battle
#            finish and its answer to the other's reach the PvP server, and the game server's
#            pvp/pk and pvp/pkAfter carry each player's own token and user id
#   delayed  the same with every move and answer delayed and every fifth answer dropped
#   starved  the same with one client sharing a processor with busy loops, so that it runs at
#            a fraction of the other's speed: the other ends first, well ahead of it
#   vanish   the guest's process is killed mid-fight: the host is told, plays on and ends
#   serverlost  the PvP server (the Pomelo peer) is killed mid-fight: both clients end the match
#            as a lost connection, reach the battle's end and exit cleanly
#   hostile  the peer itself pairs the client and sends only moves out of bounds: the client
#            ends the match as a lost connection and reaches the battle's end
# Each case has peers of its own, so the cases run side by side.
#   pvp_match.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_client_run

# peers DIR [ENV=VALUE...]: the game server and a Pomelo peer with the given knobs, and the
# clients' settings for them in DIR/settings.txt.
peers() {
  local dir=$1
  shift
  mkdir -p "$dir"
  # The PvP server writes down every move it receives.
  for kv in "PEER_PVP_LOG=$dir/moves.log" "$@"; do export "${kv?}"; done
  start_peers "$dir" || return 1
  for kv in PEER_PVP_LOG "$@"; do unset "${kv%%=*}"; done
  write_peer_settings "$dir/settings.txt"
  write_game_addresses "$dir/settings.txt"
  printf 'pvp.gate = 127.0.0.1:%s\n' "$GATE_PORT" >>"$dir/settings.txt"
}

# play DIR N SCRIPT [CLIENT OPTIONS...]: one client in the background, logged in as the
# publisher account playerN; its pid in CLIENT_PID. PINNED names a processor the client is held
# to (the starved case).
play() {
  local dir=$1 uid=$2 script=$3
  shift 3
  local pin=()
  [ -n "${PINNED:-}" ] && pin=(taskset -c "$PINNED")
  prepare_writable "$dir/w$uid"
  CLIENT_PREFIX=("${pin[@]}")
  start_client "$dir/run$uid.log" --writable "$dir/w$uid" --no-draw --settings "$dir/settings.txt" \
    --script "$here/tests/fixtures/pvp/$script" --pvp-match "player$uid" --log-level info "$@"
  CLIENT_PREFIX=()
}

finished() {  # finished LOG: the client ended its run cleanly
  grep -q "exited cleanly" "$1"
}

# The last processor this script may run on.
last_processor() {
  local list
  list=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
  echo "${list##*[-,]}"
}

pair_and_compare() {
  local name=$1
  shift
  local dir="$work/$name"
  peers "$dir" "$@" || { fail "$name: the peers did not start"; return; }
  play "$dir" 101 pvp_match.script
  local a=$CLIENT_PID
  # The starved client shares its processor with two busy loops, which end with it (or after
  # the client's own time limit).
  local busy=()
  if [ "$name" = starved ] && command -v taskset >/dev/null; then
    PINNED=$(last_processor)
    for _ in 1 2; do
      timeout 240 taskset -c "$PINNED" sh -c 'while :; do :; done' &
      busy+=($!)
    done
  fi
  play "$dir" 102 pvp_match.script
  local b=$CLIENT_PID
  PINNED=
  wait "$a" || client_failed "$dir/run101.log" "$name 101"
  wait "$b" || client_failed "$dir/run102.log" "$name 102"
  peer_requests "$dir/requests.json" || fail "$name: no requests from the game server"
  local pid
  for pid in "${busy[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  stop_peers
  local out
  out=$(node "$here/tests/pvp/check_match.js" "$dir/run101.log" "$dir/run102.log") || fail "$name: $out"
  echo "$name $out"
  out=$(node "$here/tests/pvp/check_wire.js" "$dir/moves.log" "$dir/requests.json") || fail "$name: $out"
  echo "$name $out"
}

# vanish: the second client is killed two seconds into the fight (it is the guest unless the
# first started late); the other plays on to the end.
vanish() {
  local dir="$work/vanish"
  peers "$dir" || { fail "vanish: the peers did not start"; return; }
  play "$dir" 101 pvp_live.script --realtime
  local host=$CLIENT_PID
  sleep 1
  play "$dir" 102 pvp_live.script --realtime
  local guest=$CLIENT_PID
  for _ in $(seq 600); do
    grep -q "battle scene: fighting" "$dir/run102.log" && break
    sleep 0.1
  done
  sleep 2
  kill "$guest" 2>/dev/null
  wait "$guest" 2>/dev/null
  wait "$host" || client_failed "$dir/run101.log" "vanish 101"
  stop_peers
  grep -Eq "pvp match: (host|guest) board .*, over, .*lost connection no" "$dir/run101.log" ||
    fail "vanish: the remaining client did not play its battle to the end (see $dir/run101.log)"
  grep -q "battle scene: result" "$dir/run101.log" || fail "vanish: the remaining client saw no result"
  finished "$dir/run101.log" || fail "vanish: the remaining client did not end cleanly"
}

# serverlost: the Pomelo peer is killed two seconds into the fight; the game server stays for the
# results.
serverlost() {
  local dir="$work/serverlost"
  peers "$dir" || { fail "serverlost: the peers did not start"; return; }
  play "$dir" 101 pvp_live.script --realtime
  local host=$CLIENT_PID
  sleep 1
  play "$dir" 102 pvp_live.script --realtime
  local guest=$CLIENT_PID
  for _ in $(seq 600); do
    grep -q "battle scene: fighting" "$dir/run101.log" && grep -q "battle scene: fighting" "$dir/run102.log" && break
    sleep 0.1
  done
  sleep 2
  kill "$POMELO_PEER_PID" 2>/dev/null
  wait "$host" || client_failed "$dir/run101.log" "serverlost 101"
  wait "$guest" || client_failed "$dir/run102.log" "serverlost 102"
  stop_peers
  local uid
  for uid in 101 102; do
    grep -Eq "pvp match: (host|guest) board .*, over, .*lost connection yes" "$dir/run$uid.log" ||
      fail "serverlost: client $uid did not end the match as a lost connection (see $dir/run$uid.log)"
    grep -q "battle scene: result" "$dir/run$uid.log" || fail "serverlost: client $uid saw no result"
    finished "$dir/run$uid.log" || fail "serverlost: client $uid did not end cleanly"
  done
}

hostile() {
  local dir="$work/hostile"
  peers "$dir" PEER_PVP_HOSTILE=1 || { fail "hostile: the peers did not start"; return; }
  play "$dir" 103 pvp_live.script --realtime
  wait "$CLIENT_PID" || client_failed "$dir/run103.log" hostile
  stop_peers
  grep -q "pvp match: guest board .*, over, result 2, .*lost connection yes" "$dir/run103.log" ||
    fail "hostile: the match did not end as a lost connection (see $dir/run103.log)"
  grep -q "moves out of bounds end the match" "$dir/run103.log" || fail "hostile: no moves were refused"
  finished "$dir/run103.log" || fail "hostile: the client did not end cleanly"
}

# The two cases on the real clock take a minute each and mostly wait: they run beside the
# others, each case in a subshell of its own with its own peers, which it stops when it ends.
cases=()
for c in "pair_and_compare plain" "pair_and_compare delayed PEER_PVP_DELAY_MS=40 PEER_PVP_DROP_EVERY=5" \
  "pair_and_compare starved" vanish serverlost hostile; do
  name=${c#pair_and_compare }
  name=${name%% *}
  ( trap end_started EXIT; $c ) >"$work/$name.out" 2>&1 &
  cases+=("$!:$name")
done
failures=0
for entry in "${cases[@]}"; do
  wait "${entry%%:*}"
  cat "$work/${entry#*:}.out"
  n=$(grep -c '^FAIL' "$work/${entry#*:}.out")
  failures=$((failures + n))
done

end_client_run "pvp match: paired, played and ended on both sides"
