#!/usr/bin/env bash
# Every battle file under the fixtures folder (a JSON file with a "description") replayed inside
# its scene on the headless client, undrawn: the client plays the file as a replay of the record
# its battle writes and must end with the hash, frame count and result that the headless driver
# ends with (a file that names its expected values has the driver's own run checked against them
# first). A file whose record cannot carry what decides its battle is refused by the client with
# the reason; a refusal for any other reason fails.
#   replay_hashes_run.sh CLIENT RESOURCES DRIVER FIXTURES_DIR WORK_DIR
set -uo pipefail
client=$1 resources=$2 driver=$3 fixtures=$4 work=$5
source "$(dirname "$0")/../client_run.sh"
script=$here/tests/fixtures/battle_view/battle_to_the_end.script
begin_client_run
agreed=0 refused=0
# The value of a top-level key of a golden file as it is written ("key": value, a string
# without its quotes).
expected() {
  sed -n "s/^  \"$2\" *: *\"\{0,1\}\([^\",]*\)\"\{0,1\},\{0,1\}\$/\1/p" "$1"
}
# A file's name for its outputs: its path below the fixtures folder, "/" as "-".
name_of() {
  local relative=${1#"$fixtures"/}
  relative=${relative%.json}
  echo "${relative//\//-}"
}
# One file: its outcome (agreed, refused, or the failure's text) in $work/NAME.outcome.
compare() {
  local file=$1 name status got want
  name=$(name_of "$file")
  if [ -n "$(expected "$file" expected_hash)" ] && ! "$driver" "$file" >"$work/$name.driver.log" 2>&1; then
    echo "$name: the driver does not end with the file's values" >"$work/$name.outcome"
    return
  fi
  want=$("$driver" --outcome "$file" 2>>"$work/$name.driver.log" | sed -n "s|^$file: \([0-9a-f]\{1,\} (.*)\)\$|battle hash \1|p")
  if [ -z "$want" ]; then
    echo "$name: the driver gives no outcome (see $work/$name.driver.log)" >"$work/$name.outcome"
    return
  fi
  run_client "$work/$name.log" --no-draw --writable "$work/$name.writable" --log-level warning \
    --battle "$file" --script "$script"
  status=$?
  if grep -qE "qor client: battle .*(a record carries at most ten heroes|keeps no record of side)" "$work/$name.log"; then
    echo refused >"$work/$name.outcome"
    return
  fi
  if [ "$status" != 0 ]; then
    echo "$name: the client failed with exit $status (see $work/$name.log)" >"$work/$name.outcome"
    return
  fi
  got=$(sed -n 's/^qor client: \(battle hash .*\)$/\1/p' "$work/$name.log")
  if [ "$got" = "$want" ]; then
    echo agreed >"$work/$name.outcome"
  else
    echo "$name: the client ends with '${got:-no battle hash}', the driver with '$want'" >"$work/$name.outcome"
  fi
}
# The files in as many runs at once as the test holds processors for (REPLAY_JOBS, default 3):
# under the sanitizers a file takes seconds, and one after the other they outlast the time limit.
jobs_at_once=${REPLAY_JOBS:-3}
mapfile -t files < <(grep -rl --include='*.json' '"description"' "$fixtures" | sort)
for file in "${files[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n; done
  compare "$file" &
done
wait
for file in "${files[@]}"; do
  name=$(name_of "$file")
  outcome=$(cat "$work/$name.outcome" 2>/dev/null || echo "$name: no outcome")
  case $outcome in
    agreed) agreed=$((agreed + 1)) ;;
    refused) refused=$((refused + 1)) ;;
    *) fail "$outcome" ;;
  esac
done
[ "$agreed" -gt 0 ] || fail "no file compared"
end_client_run "replay hashes: $agreed files agree with the driver, $refused refused"
