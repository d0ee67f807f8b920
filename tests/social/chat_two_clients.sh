#!/usr/bin/env bash
# Two headless clients chat through the Pomelo peer: two new players log in at once, open the
# hub's chat panel, each writes a world message and waits to see the other's (pushed live, or in
# the entry history when the other wrote first). Screenshots of both panels.
#   chat_two_clients.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_client_run
start_client_peers "$work" || exit 1

# chat NAME PLAYER: starts one client in the background; its pid goes to pids.
pids=()
chat() {
  local name=$1 player=$2
  prepare_writable "$work/$name/writable"
  start_client "$work/$name.log" --writable "$work/$name/writable" --realtime --settings "$work/settings.txt" \
    --player "$player" --script "$here/tests/fixtures/social/chat_$name.script" --screenshots "$work/$name/shots" \
    --shot-every 1000 --log-level warning
  pids+=("$CLIENT_PID")
}
chat ayla ayla
chat brin brin
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[ "$status" = 0 ] || fail "a client failed (see $work/ayla.log, $work/brin.log)"

grep -qx "saw hello from Brin" "$work/ayla.log" || fail "Ayla did not see Brin's message"
grep -qx "saw hello from Ayla" "$work/brin.log" || fail "Brin did not see Ayla's message"
expect_screenshots "$work/ayla/shots" "$work/brin/shots"
expect_texts "$work/ayla.log" "$work/brin.log"
end_client_run "chat: two clients saw each other's messages"
