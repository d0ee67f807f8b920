#!/usr/bin/env bash
# A battle inside its scene on the headless client, from the loading screen to the result:
# checks the scene's phases in the log and the screenshots of the preparation, the fight and
# the end.
#   battle_run.sh CLIENT RESOURCES BATTLE_FILE WORK_DIR [SCRIPT]
set -uo pipefail
client=$1 resources=$2 battle=$3 work=$4
here="$(cd "$(dirname "$0")/../.." && pwd)"
script=${5:-$here/tests/fixtures/battle_view/battle_run.script}
rm -rf "$work"
mkdir -p "$work/shots"
timeout 120 "$client" --resources "$resources" --writable "$work/writable" --placeholders \
  --battle "$battle" --script "$script" \
  --screenshots "$work/shots" --shot-every 1000 --log-level info >"$work/run.log" 2>&1 ||
  { echo "FAIL: the client failed (see $work/run.log)"; exit 1; }
failures=0
for phase in opening preparation fighting "after battle" result; do
  grep -q "battle scene: $phase\$" "$work/run.log" || { echo "FAIL: no $phase"; failures=$((failures + 1)); }
done
# An empty frame compresses to about 2 KB: a picture of the field is far larger.
for shot in 01-preparation 02-fight 03-end; do
  size=$(stat -c %s "$work/shots/$shot.png" 2>/dev/null || echo 0)
  [ "$size" -gt 10000 ] || { echo "FAIL: $shot.png missing or empty"; failures=$((failures + 1)); }
done
node "$here/tests/app/check_screenshots.js" "$work/shots" || failures=$((failures + 1))
grep "CCGLProgram: cannot" "$work/run.log" && { echo "FAIL: a shader was refused"; failures=$((failures + 1)); }
[ "$failures" = 0 ] && echo "battle run: preparation, fight and end shown"
