#!/usr/bin/env bash
# The bosses of the sample world fought from the map hub, one run each: the hydra (1203, the second
# dungeon's level 203) and Karl (1204, its level 209) on the dungeon's own list, the stone totem
# (1202, corps level 40002) and the slime brood (1205, corps level 40005) on the corps tab of the
# fourth dungeon. Each run picks the boss level, fights it to the result with the heroes' skills
# cast by taps and returns to the hub. Checks for each: the fight and its result reached the game
# server, the battle ended, the boss chose its skills and played its actions (the battle log's
# lines of them), the screens of the fight and its result were drawn, and the server's world
# equals the screen after the run.
#   bosses.sh CLIENT RESOURCES WORK_DIR [BOSS...]
set -uo pipefail
client=$1 resources=$2 work=$3
shift 3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
bosses=("$@")
[ ${#bosses[@]} -gt 0 ] || bosses=(hydra karl totem brood)

# A full first group of strong cards (the fixture's two and three starting heroes) at level 80.
group='"group":["5001","5002","5208","5209","5211","0","0","0","0","0"],
  "cards":[{"id":"5001","level":80},{"id":"5002","level":80},{"id":"5208","level":80},{"id":"5209","level":80},{"id":"5211","level":80}]'
won() {  # LEVEL...: won levels of a progress entry
  local out="" id
  for id in "$@"; do out+="${out:+,}{\"id\":\"$id\",\"pk_level\":\"2\",\"score\":\"5000\"}"; done
  echo "$out"
}
dungeon1='{"DungeonId":"1","type":"1","ing_id":"199","end_list":['"$(won 101 102 103)"']}'
# A member of a corps whose corps level is the boss's (the Dawn Riders 40002, the Iron Wolves
# 40005: a lower corps level is passed); the second dungeon open.
corps() {
  echo '"uid":"1001","corps":"'"$1"'","progress":['"$dungeon1"',{"DungeonId":"2","type":"1","ing_id":"202","end_list":['"$(won 201)"']}]'
}

# fight BOSS SCRIPT DUNGEON LEVEL MODULE PREPARED: one boss's run and its checks.
fight() {
  local boss=$1 script=$2 dungeon=$3 level=$4 module=$5 prepared=$6 dir="$work/$1"
  mkdir -p "$dir"
  peer_player "{\"exp\":\"5000\",$group,$prepared}" || { fail "$boss: the game server took no player"; return; }
  # Each run starts at the server list.
  rm -rf "$work/writable" && prepare_writable "$work/writable"
  play_recorded "$here/tests/tours/$script.script" "$dir/shots" "$dir/client.log" "$dir/requests.json" info 300
  grep -E "script line" "$dir/client.log" && fail "$boss: a step of the tour did not happen"
  expect_reached "$dir/client.log" MapScene DungeonLevelsLayer BattlePreloadLayer
  local phases
  phases=$(battle_phases "$dir/client.log")
  [ "$phases" = "opening,preparation,fighting,after battle,result,cleared" ] || fail "$boss: battle phases: $phases"
  BOSS_ID=$boss_id LEVEL=$level MODULE=$module LOG="$dir/client.log" \
    tour_checks "$boss: the boss's actions and the requests" "$dir/requests.json" <<'JS'
const fs = require('fs');
const { of, param, check, done } = require(process.env.TOUR_CHECKS);
const { BOSS_ID: boss, LEVEL: level, MODULE: module } = process.env;
const log = fs.readFileSync(process.env.LOG, 'utf8');
const skills = new Set([...log.matchAll(new RegExp(`battle: boss ${boss} uses skill (\\d+)`, 'g'))].map((m) => m[1]));
const actions = new Set([...log.matchAll(new RegExp(`battle: boss ${boss} plays action (\\d+)`, 'g'))].map((m) => m[1]));
check(skills.size >= 1, `boss ${boss} used the skills ${[...skills]}`);
check(actions.size >= 2, `boss ${boss} played the actions ${[...actions]}`);
// The requests are the whole tour's: this level's fight and result.
const key = module === 'dungeon' ? 'guanka_id' : 'level_id';
const ofLevel = (action) => of(action).filter((r) => param(r, key) === level);
const fights = ofLevel(module === 'dungeon' ? 'dungeon/pk' : 'corps/dungeonpk');
const after = ofLevel(module === 'dungeon' ? 'dungeon/pkAfter' : 'corps/DungeonCorpsPkAfter');
check(fights.length === 1 && after.length === 1, `${fights.length} fights and ${after.length} results of level ${level}`);
done();
JS
  expect_script_drawn "$dir/shots" "$here/tests/tours/$script.script"
  expect_screenshots "$dir/shots"
  expect_texts "$dir/client.log"
  # The world against the screen at the end of this run, before the next one changes it.
  check_world
  WORLD_LOGS=()
}

begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click \
  --energy 200 || exit 1
for boss in "${bosses[@]}"; do
  case $boss in
    hydra)
      boss_id=1203
      fight hydra boss_hydra 2 203 dungeon \
        '"progress":['"$dungeon1"',{"DungeonId":"2","type":"1","ing_id":"203","end_list":['"$(won 201 202)"']}]' ;;
    karl)
      boss_id=1204
      fight karl boss_karl 2 209 dungeon \
        '"progress":['"$dungeon1"',{"DungeonId":"2","type":"1","ing_id":"209","end_list":['"$(won 201 202 203 204 205 206 207 208)"']}]' ;;
    totem)
      boss_id=1202
      fight totem boss_totem 2 40002 corps "$(corps 302)" ;;
    brood)
      boss_id=1205
      fight brood boss_brood 2 40005 corps "$(corps 301)" ;;
  esac
done

end_client_run "bosses tour: the hydra, Karl, the stone totem and the slime brood fought from the hub to their end"
