#!/usr/bin/env bash
# The home screens drawn offscreen into a folder, then the screenshot check: a picture of a single
# colour is a screen that was not really drawn.
#   screenshots.sh TEST_BINARY WORK_DIR
set -uo pipefail
binary=$1 work=$2
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work"
mkdir -p "$work"
QOR_SCREENSHOT_DIR="$work" "$binary" --gtest_filter='HomeScreenshotTest.*:RuneScreenshotTest.*:CardScreenshotTest.*' || exit 1
node "$here/../app/check_screenshots.js" "$work"
