#!/usr/bin/env bash
# A battle inside its scene on the headless client, from the loading screen on: checks the scene's
# phases in the log and every screenshot the script takes.
#   battle_run.sh CLIENT RESOURCES BATTLE_FILE WORK_DIR [SCRIPT [PHASES [EFFECTS]]]
# The script defaults to the whole battle's (preparation, fight and end); PHASES lists the scene
# phases the log must show (default: from the opening to the result), EFFECTS the combat effects
# (by art name) it must show; both comma-separated.
set -uo pipefail
client=$1 resources=$2 battle=$3 work=$4
here="$(cd "$(dirname "$0")/../.." && pwd)"
script=${5:-$here/tests/fixtures/battle_view/battle_run.script}
phases=${6:-opening,preparation,fighting,after battle,result}
effects=${7:-}
rm -rf "$work"
mkdir -p "$work/shots"
timeout 240 "$client" --resources "$resources" --writable "$work/writable" --placeholders \
  --battle "$battle" --script "$script" \
  --screenshots "$work/shots" --shot-every 1000 --log-level "$([ -n "$effects" ] && echo debug || echo info)" >"$work/run.log" 2>&1 ||
  { rc=$?; echo "FAIL: the client failed with exit $rc (124: out of time; see $work/run.log)"; grep -E "script line|cannot write|no frame|could not be written|Sanitizer|runtime error|Tracer caught" "$work/run.log" | head -20; exit 1; }
failures=0
IFS=, read -ra wanted <<<"$phases"
for phase in "${wanted[@]}"; do
  grep -q "battle scene: $phase\$" "$work/run.log" || { echo "FAIL: no $phase"; failures=$((failures + 1)); }
done
IFS=, read -ra shown <<<"$effects"
for effect in "${shown[@]}"; do
  grep -qF "battle effect: $effect" "$work/run.log" || { echo "FAIL: no $effect"; failures=$((failures + 1)); }
done
# An empty frame compresses to about 2 KB: a picture of the field is far larger.
for shot in $(awk '$1 == "screenshot" { sub(/\.png$/, "", $2); print $2 }' "$script"); do
  size=$(stat -c %s "$work/shots/$shot.png" 2>/dev/null || echo 0)
  [ "$size" -gt 10000 ] || { echo "FAIL: $shot.png missing or empty"; failures=$((failures + 1)); }
done
node "$here/tests/app/check_screenshots.js" "$work/shots" || failures=$((failures + 1))
grep "CCGLProgram: cannot" "$work/run.log" && { echo "FAIL: a shader was refused"; failures=$((failures + 1)); }
# A screen that looked up a text the data lacks would show the bare key.
grep "TranslationDirector: no text for" "$work/run.log" && { echo "FAIL: a key without its text"; failures=$((failures + 1)); }
if [ "$failures" = 0 ]; then
  if [ $# -ge 6 ]; then echo "battle run: ${wanted[*]} shown"; else echo "battle run: preparation, fight and end shown"; fi
fi
