#!/usr/bin/env bash
# Two returning players play a ranked real-time match from the map hub (ranked_arena.script, both
# at once): each opens the ranked arena's panel, starts the search, is paired with the other
# through the Pomelo peer, plays the match to its result and goes back to the panel. Checks the
# screens reached, the battle message layer's countdown and its word of the opponent, that both
# reports reached the game server, that the server's world moved both rank scores (the winner up,
# the loser down to no lower than 0) and kept the match's record, that each panel shows its
# player's new standing afterwards, every screenshot, and no text shown by its key.
#   ranked_arena.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
begin_client_run
# Two players with a role: the login stand-in's own account and a second one (--player Brand).
cat >"$work/accounts.json" <<'JSON'
{"1001|standin|local-session":{"userId":1001,"tgId":51001,"token":"session-1001","nickname":"Ayla","headId":42,"exp":1200},
 "1001|Brand|local-session":{"userId":1002,"tgId":51002,"token":"session-1002","nickname":"Brand","headId":42,"exp":1200}}
JSON
start_client_peers "$work" "${ARENA_PEER_OPTIONS[@]}" || exit 1
# Both with a full front row, which a ranked match asks for: the main road's first group.
for f in user.cards group.get; do
  peer_override "${f%%.*}" "${f#*.}" "$here/tests/fixtures/app/road/$f.json" || fail "the game server took no $f"
done

# play NAME [CLIENT OPTIONS...]: one player in the background on the fixed clock; its pid in
# CLIENT_PID.
play() {
  local name=$1 dir="$work/$1"
  shift
  mkdir -p "$dir/shots"
  prepare_writable "$dir/writable"
  CLIENT_SECONDS=240 start_client "$dir/run.log" --writable "$dir/writable" --settings "$work/settings.txt" \
    --script "$here/tests/tours/ranked_arena.script" --screenshots "$dir/shots" --shot-every 1000 \
    --log-level info "$@"
}

play Ayla
first=$CLIENT_PID
play Brand --player Brand
second=$CLIENT_PID
wait "$first" || client_failed "$work/Ayla/run.log" Ayla
wait "$second" || client_failed "$work/Brand/run.log" Brand
peer_requests "$work/requests.json" || fail "no requests from the peer"

for name in Ayla Brand; do
  log="$work/$name/run.log"
  grep -E "script line" "$log" && fail "$name: a step did not happen"
  expect_reached "$log" MapScene PVPDungeonLayer BattlePreloadLayer
  grep -q "battle scene: fighting" "$log" || fail "$name: the battle did not start"
  grep -q "battle scene: result" "$log" || fail "$name: the battle did not reach its result"
  # The battle message layer: the preparation's countdown, then waiting for the opponent or the
  # opponent ready, whichever of the two pressed Fight first.
  grep -q "battle message 0: 布阵：" "$log" || fail "$name: no preparation countdown"
  grep -qE "battle message (1: 等待对手……|2: 对手已就绪)$" "$log" || fail "$name: neither waited for the opponent nor saw it ready"
  expect_pictures "$log" "$work/$name/shots" "$here/tests/tours/ranked_arena.script"
done
# Each player's standing into standing.txt, one line a player: nickname, rank score, place (0:
# unranked).
save_world "$work/world.json" || fail "no world from the game server"
STANDING="$work/standing.txt" tour_checks "requests and world" "$work/requests.json" "$work/world.json" <<'JS'
const { world, of, param, problem, done } = require(process.env.TOUR_CHECKS);
const players = { 1001: 'Ayla', 1002: 'Brand' };
const reports = of('rank/pkAfter');
for (const uid of Object.keys(players)) {
  const mine = (action) => of(action).filter((r) => param(r, 'userId') === uid);
  if (mine('rank/index').length !== 2) problem(`${players[uid]}: ${mine('rank/index').length} ranked index requests`);
  if (mine('rank/pkAfter').length !== 1) problem(`${players[uid]}: ${mine('rank/pkAfter').length} ranked reports`);
}
const truth = (v) => v === '1' || v === 'true';
const won = reports.filter((r) => truth(param(r, 'is_win')) && !truth(param(r, 'double_lose'))).map((r) => param(r, 'userId'));
if (won.length > 1) problem(`both players won: ${won}`);
const boards = new Set(reports.map((r) => param(r, 'battle_id')));
if (boards.size !== 1) problem(`the reports name the boards ${[...boards]}`);
const lines = [];
for (const [uid, name] of Object.entries(players)) {
  const score = (world.players[uid] || {}).rankScore;
  const expected = won.includes(uid) ? 30 : 0;
  if (score !== expected) problem(`${name}: rank score ${score}, not ${expected}`);
  lines.push(`${name} ${score} ${score > 0 ? 1 : 0}`);
}
const kept = (world.battleRecords || []).filter((r) => boards.has(r.board));
if (kept.length !== 1 || !/(?:^|,)boc:\d+/.test(kept[0].record)) problem(`${kept.length} records of the match kept`);
require('fs').writeFileSync(process.env.STANDING, lines.join('\n') + '\n');
done();
JS

# Each player logs in once more (on a device of its own) and opens the panel, which must show the standing the world keeps:
# the winner's score and first place, the loser still unranked.
while read -r name score place; do
  script="$work/$name/standing.script"
  sed '/^# Unranked, with no score yet/q' "$here/tests/tours/ranked_arena.script" | sed '$d' >"$script"
  if [ "$place" = 0 ]; then
    echo "expect_text 5 尚未上榜" >>"$script"
  else
    printf 'expect_text 5 %s\nexpect_text 5 %s\n' "$score" "$place" >>"$script"
  fi
  echo "screenshot 06-standing.png" >>"$script"
  options=()
  [ "$name" = Brand ] && options=(--player Brand)
  prepare_writable "$work/$name/writable-again"
  CLIENT_SECONDS=120 run_client "$work/$name/standing.log" --writable "$work/$name/writable-again" \
    --settings "$work/settings.txt" --script "$script" --screenshots "$work/$name/standing" \
    --shot-every 1000 --log-level info "${options[@]}" || client_failed "$work/$name/standing.log" "$name"
  grep -E "script line" "$work/$name/standing.log" && fail "$name: the panel does not show the new standing"
  expect_drawn "$work/$name/standing" 06-standing
  expect_texts "$work/$name/standing.log"
done <"$work/standing.txt"
end_client_run "ranked arena: two players from the hub paired, played to the result and back on the panel with their new standing"
