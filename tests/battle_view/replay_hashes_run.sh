#!/usr/bin/env bash
# Every golden battle file replayed inside its scene on the headless client, undrawn: the client
# plays the file as a replay of the record its battle writes and must end with the hash, frame
# count and result that the headless driver ends with (the driver's own run is checked against
# the file's expected values first). A file whose record cannot carry what decides its battle is
# refused by the client with the reason; a refusal for any other reason fails.
#   replay_hashes_run.sh CLIENT RESOURCES DRIVER GOLDEN_DIR WORK_DIR
set -uo pipefail
client=$1 resources=$2 driver=$3 golden=$4 work=$5
source "$(dirname "$0")/../client_run.sh"
script=$here/tests/fixtures/battle_view/battle_to_the_end.script
begin_client_run
agreed=0 refused=0
# The value of a top-level key of a golden file as it is written ("key": value, a string
# without its quotes).
expected() {
  sed -n "s/^  \"$2\" *: *\"\{0,1\}\([^\",]*\)\"\{0,1\},\{0,1\}\$/\1/p" "$1"
}
for file in "$golden"/*.json; do
  name=$(basename "$file" .json)
  if ! "$driver" "$file" >"$work/$name.driver.log" 2>&1; then
    fail "$name: the driver does not end with the file's values"
    continue
  fi
  want="battle hash $(expected "$file" expected_hash) ($(expected "$file" expected_frames) frames, result $(expected "$file" expected_result))"
  run_client "$work/$name.log" --no-draw --writable "$work/$name.writable" --log-level warning \
    --battle "$file" --script "$script"
  status=$?
  if grep -qE "qor client: battle .*(a record carries at most ten heroes|keeps no record of side)" "$work/$name.log"; then
    refused=$((refused + 1))
    continue
  fi
  [ "$status" = 0 ] || { fail "$name: the client failed with exit $status (see $work/$name.log)"; continue; }
  got=$(sed -n 's/^qor client: \(battle hash .*\)$/\1/p' "$work/$name.log")
  if [ "$got" = "$want" ]; then
    agreed=$((agreed + 1))
  else
    fail "$name: the client ends with '${got:-no battle hash}', the driver with '$want'"
  fi
done
[ "$agreed" -gt 0 ] || fail "no file compared"
end_client_run "replay hashes: $agreed files agree with the driver, $refused refused"
