#!/usr/bin/env bash
# The main road end to end against the local peers (tests/fixtures/app/road.script): from the map
# hub into the first dungeon, its first level fought on auto to the result screen, back to the
# hub, then sweeps of one and of ten. Checks the screens reached, the game server's requests in
# order (the fight, its result, the two sweeps with their times), every screenshot, and that no
# key was shown without its text.
#   main_road.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work"
mkdir -p "$work/shots"
source "$here/tests/peers/peers.sh"
trap stop_peers EXIT
start_peers "$work" "$work/accounts.json" "${ROAD_PEER_OPTIONS[@]}" || exit 1
road_peer_overrides || { echo "FAIL: the road's player was not set up"; exit 1; }
write_peer_settings "$work/settings.txt"
prepare_writable "$work/writable"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
run_client "$here/tests/fixtures/app/road.script" "$work/shots" "$work/run.log" info 300 ||
  fail "the client failed with exit $? (124: out of time; see $work/run.log)"
grep -E "script line" "$work/run.log" && fail "a step of the road did not happen"
peer_requests "$work/requests.json" || fail "no requests from the peer"

for screen in MapScene DungeonLevelsLayer BattlePreloadLayer CGameMopUpLayer; do
  grep -qx "reached $screen" "$work/run.log" || fail "$screen not reached"
done
phases=$(sed -n 's/.*battle scene: \(.*\)$/\1/p' "$work/run.log" | paste -sd, -)
[ "$phases" = "opening,preparation,fighting,after battle,result,cleared" ] || fail "battle phases: $phases"

# The road's requests after the login chain, in order, each signed.
node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const param = (r, key) => (r.params.find((p) => p[0] === key) || [])[1];
const road = seen.filter((r) => r.module === 'dungeon')
  .map((r) => `${r.action}${r.action === 'pkrush' ? ':' + param(r, 'times') : ''}:${param(r, 'guanka_id')}`);
const expected = 'pk:101 pkAfter:101 pkrush:1:101 pkrush:10:101';
let ok = road.join(' ') === expected;
if (!ok) console.log(`dungeon requests: ${road.join(' ')}\n expected: ${expected}`);
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
process.exit(ok ? 0 : 1);
JS

# An empty frame compresses to about 2 KB: a picture of a screen is far larger.
for shot in $(awk '$1 == "screenshot" { sub(/\.png$/, "", $2); print $2 }' "$here/tests/fixtures/app/road.script"); do
  size=$(stat -c %s "$work/shots/$shot.png" 2>/dev/null || echo 0)
  [ "$size" -gt 10000 ] || fail "$shot.png missing or empty"
done
node "$here/tests/app/check_screenshots.js" "$work/shots" || fail "screenshots"
grep "CCGLProgram: cannot" "$work/run.log" && fail "a shader was refused"
grep "TranslationDirector: no text for" "$work/run.log" && fail "a key shown without its text"

if [ "$failures" = 0 ]; then
  echo "main road: hub, dungeon level on auto, result, hub, sweeps of one and of ten"
else
  echo "main road: $failures failures"
fi
exit $((failures > 0))
