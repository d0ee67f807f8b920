#!/usr/bin/env bash
# Two headless clients chat through the Pomelo peer: two new players log in at once, open the
# hub's chat panel, each writes a world message and waits to see the other's (pushed live, or in
# the entry history when the other wrote first). Screenshots of both panels.
#   chat_two_clients.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work"
mkdir -p "$work"
source "$here/tests/peers/peers.sh"
trap stop_peers EXIT
start_peers "$work" "$work/accounts.json" --ftue-done kFTUE_FTUE_1_1_3 || exit 1
write_peer_settings "$work/settings.txt"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# chat NAME PLAYER: starts one client in the background; its pid goes to pids.
pids=()
chat() {
  local name=$1 player=$2
  prepare_writable "$work/$name/writable"
  timeout 240 "$client" --resources "$resources" --writable "$work/$name/writable" --placeholders --realtime \
    --settings "$work/settings.txt" --player "$player" --script "$here/tests/fixtures/social/chat_$name.script" \
    --screenshots "$work/$name/shots" --shot-every 1000 --log-level warning >"$work/$name.log" 2>&1 &
  pids+=($!)
}
chat ayla ayla
chat brin brin
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[ "$status" = 0 ] || fail "a client failed (see $work/ayla.log, $work/brin.log)"

grep -qx "saw hello from Brin" "$work/ayla.log" || fail "Ayla did not see Brin's message"
grep -qx "saw hello from Ayla" "$work/brin.log" || fail "Brin did not see Ayla's message"
node "$here/tests/app/check_screenshots.js" "$work/ayla/shots" "$work/brin/shots" || fail "screenshots"
grep -h "TranslationDirector: no text for" "$work/ayla.log" "$work/brin.log" && fail "a key shown without its text"

if [ "$failures" = 0 ]; then
  echo "chat: two clients saw each other's messages"
else
  echo "chat: $failures failures"
fi
exit $((failures > 0))
