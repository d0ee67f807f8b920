#!/usr/bin/env bash
# Two new players through the game's own screens: each registers, enters the real-time arena from
# the map hub, starts the search with the knob, is paired with the other through the Pomelo peer
# and plays the match to its result, casting with its hero cards (arena_match.script). Then a
# third opens the arena's battle record screen and replays the first recommended record to its
# end (arena_replay.script; the peer's record is one such match). Checks the screens reached,
# that the battles ended, the game server's arena requests with commands in both reports, every
# screenshot, and that no key was shown without its text.
#   arena_match.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_client_run
# The hub free of tutorial steps, the arena's own included.
start_client_peers "$work" \
  --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click,kFTUE_Trigger_PVP_1,kFTUE_PVP_1_Click ||
  exit 1

# play NAME [SCRIPT]: one player in the background; its pid in CLIENT_PID.
play() {
  local name=$1 script=${2:-arena_match} dir="$work/$1"
  mkdir -p "$dir/shots"
  prepare_writable "$dir/writable"
  sed "s/NICKNAME/$name/" "$here/tests/fixtures/pvp/$script.script" >"$dir/script"
  start_client "$dir/run.log" --writable "$dir/writable" --player "$name" --realtime --settings "$work/settings.txt" \
    --script "$dir/script" --screenshots "$dir/shots" --shot-every 1000 --log-level info
}

play Ayla
first=$CLIENT_PID
play Brand
second=$CLIENT_PID
wait "$first" || client_failed "$work/Ayla/run.log" Ayla
wait "$second" || client_failed "$work/Brand/run.log" Brand
play Cato arena_replay
wait "$CLIENT_PID" || client_failed "$work/Cato/run.log" Cato
peer_requests "$work/requests.json" || fail "no requests from the peer"

for name in Ayla Brand Cato; do
  log="$work/$name/run.log"
  grep -E "script line" "$log" && fail "$name: a step did not happen"
  screens=(MapScene PVPDungeonLayer BattlePreloadLayer)
  [ "$name" = Cato ] && screens+=(battleRecordScene)
  expect_reached "$log" "${screens[@]}"
  grep -q "battle scene: fighting" "$log" || fail "$name: the battle did not start"
  grep -q "battle scene: result" "$log" || fail "$name: the battle did not reach its result"
  expect_script_drawn "$work/$name/shots" "$work/$name/script"
  expect_screenshots "$work/$name/shots"
  expect_texts "$log"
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
// Both players cast through their hero cards: each report's record holds commands.
for (const r of seen.filter((q) => q.module === 'pvp' && q.action === 'pkAfter')) {
  const commands = Number((/(?:^|,)boc:(\d+)/.exec(param(r, 'battleRecord') || '') || [])[1] || 0);
  if (commands === 0) { console.log('a match report without commands'); ok = false; }
}
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
process.exit(ok ? 0 : 1);
JS

end_client_run "arena match: both players from the hub into the arena, paired and played to the result; a record replayed to its end"
