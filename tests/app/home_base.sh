#!/usr/bin/env bash
# The home base played headless against the local peers: a new player's first game makes the
# account, then the game server reports the player at a high level and the same player goes from
# the hub's Produce menu into the home base and swipes through its machines, one screenshot each.
# Then the same player trains a hero card on the training machine up to its result panel.
# Checks the panels reached in order and that every picture was drawn.
#   home_base.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work"
mkdir -p "$work"
source "$here/tests/peers/peers.sh"
trap stop_peers EXIT
start_peers "$work" "$work/accounts.json" --ftue-done kFTUE_FTUE_1_1_3 || exit 1
write_peer_settings "$work/settings.txt"
prepare_writable "$work/writable"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

play() {
  local name=$1 script=$2
  run_client "$here/tests/fixtures/app/$script" "$work/$name" "$work/$name.log" ||
    fail "$name: the client failed with exit $? (124: out of time; see $work/$name.log)"
}

play new-player first_game.script
# From now on the login reports enough experience for every machine of the home base.
node -e "const q=require('http').request({host:'127.0.0.1',port:$GAME_PORT,path:'/__control/player',method:'POST'},(r)=>r.resume());q.on('error',()=>process.exit(1));q.end(JSON.stringify({exp:'5000'}))" ||
  fail "the game server took no player experience"
play home-base home_base.script
play training training.script

# The panels in the order the swipes reach them.
panels=$(grep -oE "^reached (HomeItemGroupLayer|HomeItemTrainingLayer|HomeItemRuneLayer|MachineRecipeGem|MachineJourney)$" \
  "$work/home-base.log" | cut -d' ' -f2 | tr '\n' ' ')
[ "$panels" = "HomeItemGroupLayer HomeItemTrainingLayer HomeItemRuneLayer MachineRecipeGem MachineJourney " ] ||
  fail "panels reached: $panels"
node "$here/tests/app/check_screenshots.js" "$work/home-base" || fail "screenshots"
grep -h "CCGLProgram: cannot" "$work/home-base.log" && fail "a shader was refused"
grep -h "TranslationDirector: no text for" "$work/home-base.log" && fail "a key shown without its text"

# The training: a card loaded, trained, and its result panel.
grep -q "^saw 训练完成！$" "$work/training.log" || fail "training: no result panel"
node "$here/tests/app/check_screenshots.js" "$work/training" || fail "training screenshots"
grep -h "TranslationDirector: no text for" "$work/training.log" && fail "training: a key shown without its text"

if [ "$failures" = 0 ]; then
  echo "home base: swiped from the groups through every machine and trained a card"
else
  echo "home base: $failures failures"
fi
exit $((failures > 0))
