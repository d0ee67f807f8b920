#!/usr/bin/env bash
# The client drawn offscreen: a script's screenshot, the periodic ones and the last frame, each
# with something drawn on it (a frame of a single colour is a frame that was not really drawn).
#   screenshots.sh CLIENT RESOURCES SCRIPT WORK_DIR
set -uo pipefail
client=$1 resources=$2 script=$3 work=$4
source "$(dirname "$0")/../client_run.sh"
begin_client_run
run_client - --writable "$work" --log-level warning --screenshots "$work/shots" --shot-every 1.5 \
  --script "$script" || exit 1
node "$here/tests/app/check_screenshots.js" "$work/shots"
