# Starts the local game server and the Pomelo peer on free 127.0.0.1 ports, and stops exactly
# the processes it started. Sourced by scripts/run and the client runs (tests/client_run.sh):
#   start_peers DIR [ACCOUNTS_FILE [GAME_SERVER_OPTIONS...]]
#                                     logs (and the chat entries and tracking records the Pomelo
#                                     peer received, in chat-entries.log and tracking.log) go to
#                                     DIR; sets GAME_PORT, GATE_PORT, PEER_PIDS
#                                     and PUSH_PORT (the Pomelo peer's control port, which the
#                                     game server also uses for the mail it sends)
#   start_game_server DIR [OPTIONS...] the game server alone; sets GAME_PORT, PEER_PIDS
#   stop_peers                        ends the recorded processes
#   peer_override MODULE ACTION FILE  the game server answers that action with FILE's reply
#   peer_player JSON                  the logins report the player with these fields
#   road_peer_overrides               the main road's player (with ROAD_PEER_OPTIONS at the start)
#   write_game_addresses FILE         the client's HTTP addresses of every environment for the game server
#   peer_push KIND JSON               a push of the Pomelo peer: push, broadcast, notice, ban or mail
#   peer_mail JSON                    a mail the game server keeps (and pushes): {to, title, content, reward}
# Bash only; needs node.

PEERS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
PEER_PIDS=()
# The handshake key the Pomelo peer and the client share: a test key, never the product's.
PEER_TEST_KEY=000102030405060708090a0b0c0d0e0f
# The signature salt and the body key the game server and the client share: test values too,
# handed to both (the client through its settings file).
PEER_TEST_SALT=peertestsalt042
PEER_TEST_BODY_KEY=peer-test-key-16

# Waits for a line "listening N" in a log and prints N.
listening_port() {
  local log=$1 port=""
  for _ in $(seq 600); do
    port=$(sed -n 's/^listening \([0-9]*\)$/\1/p' "$log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.05
  done
  echo "$port"
}

# Waits for a line "control listening N" in a log and prints N.
control_port() {
  local log=$1 port=""
  for _ in $(seq 600); do
    port=$(sed -n 's/^control listening \([0-9]*\)$/\1/p' "$log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.05
  done
  echo "$port"
}

# Waits for the Pomelo peer's line "[mini-peer] KIND listening on 127.0.0.1:N" and prints N.
peer_port() {
  local log=$1 kind=$2 port=""
  for _ in $(seq 600); do
    port=$(sed -n "s/^\[mini-peer\] $kind listening on 127\.0\.0\.1:\([0-9]*\)\$/\1/p" "$log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.05
  done
  echo "$port"
}


start_peers() {
  local dir=$1 accounts=${2:-}
  shift $(($# < 2 ? $# : 2))
  mkdir -p "$dir"
  # The peer binds free ports itself and logs them: ports picked here and handed over could be
  # taken by another run in between.
  PEER_GATE_PORT=0 PEER_CONN_PORT=0 PEER_HANDSHAKE_KEY=$PEER_TEST_KEY PEER_CONTROL_PORT=0 \
    PEER_CHAT_LOG="$dir/chat-entries.log" PEER_TRACK_LOG="$dir/tracking.log" node "$PEERS_ROOT/pomelo/mini-peer.js" >"$dir/pomelo-peer.log" 2>&1 &
  POMELO_PEER_PID=$!
  PEER_PIDS+=($!)
  GATE_PORT=$(peer_port "$dir/pomelo-peer.log" gate)
  if [ -z "$GATE_PORT" ] || [ -z "$(peer_port "$dir/pomelo-peer.log" connector)" ]; then
    echo "peers: the Pomelo peer did not start (see $dir/pomelo-peer.log)" >&2
    return 1
  fi
  PUSH_PORT=$(control_port "$dir/pomelo-peer.log")
  local args=(--pomelo-port "$GATE_PORT")
  [ -n "$PUSH_PORT" ] && args+=(--pomelo-control "$PUSH_PORT")
  [ -n "$accounts" ] && args+=(--accounts "$accounts")
  start_game_server "$dir" "${args[@]}" "$@" || return 1
}

# The world's rules the client's runs and tours play by: every one a real server keeps (the
# server's own default keeps some off for the C++ tests that give the client holdings and cards
# the server never handed out). Options after them win (--no-NAME).
PEER_RULES=(--refuse-short-funds --charge-draws --open-first-dungeon --refuse-unknown-cards --refuse-locked-mop-ups
  --filter-fixture-listings)
# And each dungeon level charges its own energy, as the client prices it.
PEER_RULES+=(--level-energy levels)

# The game server alone (the server list and the HTTP actions), for runs that never log in.
#   start_game_server DIR [GAME_SERVER_OPTIONS...]   sets GAME_PORT, adds to PEER_PIDS
start_game_server() {
  local dir=$1
  shift
  mkdir -p "$dir"
  QOR_HTTP_SALT=$PEER_TEST_SALT QOR_HTTP_BODY_KEY=$PEER_TEST_BODY_KEY \
    node "$PEERS_ROOT/game-server/server.js" --port 0 "${PEER_RULES[@]}" "$@" >"$dir/game-server.log" 2>&1 &
  PEER_PIDS+=($!)
  GAME_PORT=$(listening_port "$dir/game-server.log")
  if [ -z "$GAME_PORT" ]; then
    echo "peers: the game server did not start (see $dir/game-server.log)" >&2
    return 1
  fi
}

stop_peers() {
  local pid
  for pid in "${PEER_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  PEER_PIDS=()
}

# The client's settings for these peers.
write_peer_settings() {
  local file=$1
  printf 'http.server_list = http://127.0.0.1:%s/serverlist\npomelo.handshake_key = %s\nhttp.salt = %s\nhttp.body_key = %s\n' \
    "$GAME_PORT" "$PEER_TEST_KEY" "$PEER_TEST_SALT" "$PEER_TEST_BODY_KEY" >"$file"
  # The tracking client's gate too, once the Pomelo peer runs.
  [ -n "${GATE_PORT:-}" ] && printf 'tracking.gate = 127.0.0.1:%s\n' "$GATE_PORT" >>"$file"
  return 0
}

# Points the client's game and social addresses of every environment at the game server.
write_game_addresses() {
  local file=$1 env
  for env in 0 1 2 3; do
    printf 'http.game.%s = http://127.0.0.1:%s/api_open.php\nhttp.social.%s = http://127.0.0.1:%s/api_open.php\n' \
      "$env" "$GAME_PORT" "$env" "$GAME_PORT" >>"$file"
  done
}

# A writable folder where the first tutorial battle counts as played, so a run starts at the
# server list (that battle has runs of its own).
prepare_writable() {
  local dir=$1
  mkdir -p "$dir"
  [ -f "$dir/UserDefault.xml" ] && return 0
  cat >"$dir/UserDefault.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>FTUE_Battle_0</key>
  <string>1</string>
</dict>
</plist>
EOF
}

# The game server's record of the requests it received, as JSON, into a file.
peer_requests() {
  node -e "require('http').get('http://127.0.0.1:$GAME_PORT/__control/requests',(r)=>{let b='';r.on('data',(c)=>b+=c);r.on('end',()=>{require('fs').writeFileSync(process.argv[1],b)})}).on('error',()=>process.exit(1))" "$1"
}

# Answers MODULE/ACTION with the JSON reply in FILE until the next reset.
#   peer_override MODULE ACTION FILE
peer_override() {
  node -e "const [m,a,f]=process.argv.slice(1);const body=JSON.stringify({module:m,action:a,reply:JSON.parse(require('fs').readFileSync(f,'utf8'))});const q=require('http').request({host:'127.0.0.1',port:$GAME_PORT,path:'/__control/override',method:'POST'},(r)=>{r.resume();r.on('end',()=>process.exit(r.statusCode===200?0:1))});q.on('error',()=>process.exit(1));q.end(body)" "$1" "$2" "$3"
}

# The main road's player (scripts/run --road): energy for a fight and eleven sweeps, experience
# past the sample table's last step (so the sweeps raise no level), VIP level 2 (sweeps of one and
# of ten, one free sweep left today), a full first group and the first level of the first dungeon
# won once, with the tutorial steps of those levels behind it, and today's sign-in already done.
# Options for start_peers (in place of the first game's --ftue-done), then road_peer_overrides once
# it runs.
ROAD_PEER_OPTIONS=(--ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click
  --energy 100 --exp 1400 --vip-diamond 300 --free-mopups 1)
road_peer_overrides() {
  local f
  for f in map.index user.cards group.get signin.get; do
    peer_override "${f%%.*}" "${f#*.}" "$PEERS_ROOT/../fixtures/app/road/$f.json" || return 1
  done
}

# From now on the logins report the player with these fields (JSON) in place of the account's.
#   peer_player JSON
peer_player() {
  node -e "const q=require('http').request({host:'127.0.0.1',port:$GAME_PORT,path:'/__control/player',method:'POST'},(r)=>{r.resume();r.on('end',()=>process.exit(r.statusCode===200?0:1))});q.on('error',()=>process.exit(1));q.end(process.argv[1])" "$1"
}

# Forgets the requests received so far.
peer_reset() {
  node -e "const q=require('http').request({host:'127.0.0.1',port:$GAME_PORT,path:'/__control/reset',method:'POST'},(r)=>r.resume());q.on('error',()=>process.exit(1));q.end()"
}

# A push of the Pomelo peer to the chat players (KIND: push, broadcast, notice, ban or mail; JSON
# as the head of tests/peers/pomelo/mini-peer.js describes), for example
#   peer_push notice '{"notice":["notify_task"]}'
peer_push() {
  node -e "const [k,b]=process.argv.slice(1);const q=require('http').request({host:'127.0.0.1',port:$PUSH_PORT,path:'/__control/'+k,method:'POST'},(r)=>{r.resume();r.on('end',()=>process.exit(r.statusCode===200?0:1))});q.on('error',()=>process.exit(1));q.end(b)" "$1" "$2"
}

# A mail the game server keeps for a player and pushes to it, for example
#   peer_mail '{"to":"1001","title":"Gift","content":"For you","reward":[{"type":"11","num":"500"}]}'
peer_mail() {
  node -e "const q=require('http').request({host:'127.0.0.1',port:$GAME_PORT,path:'/__control/mail',method:'POST'},(r)=>{r.resume();r.on('end',()=>process.exit(r.statusCode===200?0:1))});q.on('error',()=>process.exit(1));q.end(process.argv[1])" "$1"
}
