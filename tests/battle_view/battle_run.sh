#!/usr/bin/env bash
# A battle inside its scene on the headless client, from the loading screen on: checks the scene's
# phases in the log and every screenshot the script takes.
#   battle_run.sh CLIENT RESOURCES BATTLE_FILE WORK_DIR [SCRIPT [PHASES [EFFECTS]]]
# The script defaults to the whole battle's (preparation, fight and end); PHASES lists the scene
# phases the log must show (default: from the opening to the result), EFFECTS the combat effects
# (by art name) it must show; both comma-separated.
set -uo pipefail
client=$1 resources=$2 battle=$3 work=$4
source "$(dirname "$0")/../client_run.sh"
script=${5:-$here/tests/fixtures/battle_view/battle_run.script}
phases=${6:-opening,preparation,fighting,after battle,result}
effects=${7:-}
begin_client_run
mkdir -p "$work/shots"
run_client "$work/run.log" --writable "$work/writable" --battle "$battle" --script "$script" \
  --screenshots "$work/shots" --shot-every 1000 --log-level "$([ -n "$effects" ] && echo debug || echo info)" ||
  client_aborted "$work/run.log"
IFS=, read -ra wanted <<<"$phases"
for phase in "${wanted[@]}"; do
  grep -q "battle scene: $phase\$" "$work/run.log" || fail "no $phase"
done
IFS=, read -ra shown <<<"$effects"
for effect in "${shown[@]}"; do
  grep -qF "battle effect: $effect" "$work/run.log" || fail "no $effect"
done
expect_script_drawn "$work/shots" "$script"
expect_screenshots "$work/shots"
expect_shaders "$work/run.log"
expect_texts "$work/run.log"
if [ $# -ge 6 ]; then
  end_client_run "battle run: ${wanted[*]} shown"
else
  end_client_run "battle run: preparation, fight and end shown"
fi
