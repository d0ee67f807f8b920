#!/usr/bin/env bash
# Two new players through the game's own screens: each registers, enters the real-time arena from
# the map hub, starts the search with the knob, is paired with the other through the Pomelo peer
# and plays the match to its result (tests/fixtures/pvp/arena_match.script). Then a third opens
# the arena's battle record screen and replays the first recommended record to its end
# (arena_replay.script; the peer's record is one such match). Checks the screens reached, that
# the battles ended, the game server's arena requests, every screenshot, and that no key was
# shown without its text.
#   arena_match.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work"
mkdir -p "$work"
source "$here/tests/peers/peers.sh"
trap stop_peers EXIT
# The hub free of tutorial steps, the arena's own included.
start_peers "$work" "$work/accounts.json" \
  --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click,kFTUE_Trigger_PVP_1,kFTUE_PVP_1_Click ||
  exit 1
write_peer_settings "$work/settings.txt"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# play NAME [SCRIPT]: one player in the background; its pid in PLAYED.
play() {
  local name=$1 script=${2:-arena_match} dir="$work/$1"
  mkdir -p "$dir/shots"
  prepare_writable "$dir/writable"
  sed "s/NICKNAME/$name/" "$here/tests/fixtures/pvp/$script.script" >"$dir/script"
  timeout 240 "$client" --resources "$resources" --writable "$dir/writable" --player "$name" --placeholders --realtime \
    --settings "$work/settings.txt" --script "$dir/script" --screenshots "$dir/shots" \
    --shot-every 1000 --log-level info >"$dir/run.log" 2>&1 &
  PLAYED=$!
}

play Ayla
first=$PLAYED
play Brand
second=$PLAYED
wait "$first" || fail "Ayla's client failed with exit $? (124: out of time; see $work/Ayla/run.log)"
wait "$second" || fail "Brand's client failed with exit $? (124: out of time; see $work/Brand/run.log)"
play Cato arena_replay
wait "$PLAYED" || fail "Cato's client failed with exit $? (124: out of time; see $work/Cato/run.log)"
peer_requests "$work/requests.json" || fail "no requests from the peer"

for name in Ayla Brand Cato; do
  log="$work/$name/run.log"
  grep -E "script line" "$log" && fail "$name: a step did not happen"
  screens="MapScene PVPDungeonLayer BattlePreloadLayer"
  [ "$name" = Cato ] && screens="$screens battleRecordScene"
  for screen in $screens; do
    grep -qx "reached $screen" "$log" || fail "$name: $screen not reached"
  done
  grep -q "battle scene: fighting" "$log" || fail "$name: the battle did not start"
  grep -q "battle scene: result" "$log" || fail "$name: the battle did not reach its result"
  for shot in $(awk '$1 == "screenshot" { print $2 }' "$work/$name/script"); do
    size=$(stat -c %s "$work/$name/shots/$shot" 2>/dev/null || echo 0)
    [ "$size" -gt 10000 ] || fail "$name: $shot missing or empty"
  done
  node "$here/tests/app/check_screenshots.js" "$work/$name/shots" >/dev/null || fail "$name: screenshots"
  grep "TranslationDirector: no text for" "$log" && fail "$name: a key shown without its text"
done

# Each player asked for the arena's index; the two of the match reported it, the third fetched the
# record of the first recommended row.
node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const count = (action) => seen.filter((r) => r.module === 'pvp' && r.action === action).length;
const param = (r, key) => (r.params.find((p) => p[0] === key) || [])[1];
const fetched = seen.filter((r) => r.module === 'pvp' && r.action === 'GetReplay').map((r) => param(r, 'record_id'));
let ok = count('index') === 3 && count('pkAfter') === 2 && count('replay') === 1 && fetched.join() === '501';
if (!ok) console.log(`index ${count('index')}, pkAfter ${count('pkAfter')}, replay ${count('replay')}, GetReplay ${fetched}`);
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
process.exit(ok ? 0 : 1);
JS

if [ "$failures" = 0 ]; then
  echo "arena match: both players from the hub into the arena, paired and played to the result; a record replayed to its end"
else
  echo "arena match: $failures failures (see $work)"
  exit 1
fi
