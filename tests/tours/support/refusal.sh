# shellcheck shell=bash
# shellcheck disable=SC2154  # here and work: client_run.sh's and the sourcing script's
# What the tours of refusals share, sourced after tests/client_run.sh (brings in support/tour.sh):
# a refused action changes nothing on either side, and the player is told why.
#   refusal_player JSON [GAME_SERVER_OPTIONS...]
#                                tour_player JSON (the peers started with the first game's options
#                                and those given), then the player's holdings as the run starts
#                                (GET /__control/holdings) into $work/holdings-before.json
#   save_holdings FILE           the player 1001's holdings on the game server into FILE
#   expect_readable SHOT TEXT... the screen showed each TEXT ("saw TEXT" in the log) and took the
#                                picture SHOT (in $work/shots) with it, in which the player's-eye
#                                check found each TEXT on the screen, uncovered and clear of the
#                                other labels (its contrast stays a report: the placeholder art
#                                under a notice is no real picture)
#   expect_unchanged             the player's holdings on the game server are those the run started
#                                with
#   expect_refused SHOT TEXT...  expect_readable and expect_unchanged
#   screen_state LOG             the last "player-state" JSON the client printed in LOG
# Bash only; needs node.

source "$here/tests/tours/support/tour.sh"

save_holdings() {
  node -e "require('http').get('http://127.0.0.1:$GAME_PORT/__control/holdings',(r)=>{let b='';r.on('data',(c)=>b+=c);r.on('end',()=>{require('fs').writeFileSync(process.argv[1],b);process.exit(r.statusCode===200?0:1)})}).on('error',()=>process.exit(1))" "$1"
}

refusal_player() {
  if [ $# -gt 1 ]; then
    begin_peer_run --returning "${FIRST_GAME_PEER_OPTIONS[@]}" "${@:2}" || exit 1
    peer_player "$1" || fail "the game server took no player"
  else
    tour_player "$1"
  fi
  save_holdings "$work/holdings-before.json" || fail "the game server's holdings before the run"
}

expect_readable() {
  local shot=$1 text
  shift
  expect_saw "$work/client.log" "$@"
  expect_drawn "$work/shots" "$shot"
  for text in "$@"; do
    grep -F "[$shot.png]" "$work/client.log" | grep "^player's eye: " | grep -F "\"$text\"" |
      grep -v "^player's eye: contrast " &&
      fail "the player's eye found \"$text\" hard to read ($shot.png)"
  done
}

screen_state() {
  sed -n 's/^player-state //p' "$1" | tail -n 1
}

expect_refused() {
  expect_readable "$@"
  expect_unchanged
}

expect_unchanged() {
  save_holdings "$work/holdings-after.json" || { fail "the game server's holdings after the run"; return; }
  node -e "
const fs = require('fs');
const [before, after] = process.argv.slice(1).map((f) => JSON.parse(fs.readFileSync(f, 'utf8')));
const flat = (o, at = '', out = {}) => {
  if (o && typeof o === 'object') for (const [k, v] of Object.entries(o)) flat(v, at ? at + '/' + k : k, out);
  else out[at] = o;
  return out;
};
const [b, a] = [flat(before), flat(after)];
let same = true;
for (const k of new Set([...Object.keys(b), ...Object.keys(a)])) {
  if (b[k] !== a[k]) { console.log('the world changed: ' + k + ': ' + b[k] + ' -> ' + a[k]); same = false; }
}
process.exit(same ? 0 : 1);" "$work/holdings-before.json" "$work/holdings-after.json" ||
    fail "the refused action changed the player's world"
}
