#!/usr/bin/env bash
# The journey's progress counters from the map hub (journey_counters.script): a returning player
# whose healer (card 5201, hero 1005) is on a journey (tasks: attend two battles, heroes up three
# levels, hand in three moonstones) and in the first group fights the first dungeon's first level
# to its result, trains a card and swipes to the hero journey, whose tasks show their progress.
# Checks that each event saved the journey's new progress (card/setcardcomponents: the battle's
# task 1 after the fight's result, the level's task 2 after the training), the world's journey,
# the progress on the screen, and the pictures.
#   journey_counters.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
# Two healers (the journey's and one more) and two other starting heroes: a full front row.
begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click \
  --energy 100 --starting-heroes 1005,1005,1117,1123 || exit 1
# Past the home base's unlock level, the dust of a training, the journey running with no progress,
# the healer in the first group, the first dungeon won.
peer_player '{"exp":"5000","uid":"1001","dust":100,"journey":"5201_1_0_2_0_3_0",
  "group":["5001","5002","5201","5203","5204","0","0","0","0","0"],
  "progress":[{"DungeonId":"1","type":"1","ing_id":"199","end_list":[{"id":"101","pk_level":"2","score":"5000"},
    {"id":"102","pk_level":"2","score":"5000"},{"id":"103","pk_level":"2","score":"5000"}]}]}' ||
  fail "the game server took no player"

play_recorded "$here/tests/tours/journey_counters.script" "$work/shots" "$work/journey.log" "$work/requests.json" info 300
grep -E "script line" "$work/journey.log" && fail "a step of the tour did not happen"
[ "$(battle_phases "$work/journey.log")" = "opening,preparation,fighting,after battle,result,cleared" ] ||
  fail "the fight did not end: $(battle_phases "$work/journey.log")"
expect_reached "$work/journey.log" HomeItemTrainingLayer MachineJourney
expect_saw "$work/journey.log" 进度：1/2 进度：1/3
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the journey's saves" "$work/requests.json" "$work/world.json" <<'JS'
const { me, inOrder, check, done } = require(process.env.TOUR_CHECKS);
inOrder([['dungeon/pkAfter', { guanka_id: '101' }], ['card/setcardcomponents', { components: '5201_1_1_2_0_3_0' }],
         'card/upgrade', ['card/setcardcomponents', { components: '5201_1_1_2_1_3_0' }]]);
check(me.components === '5201_1_1_2_1_3_0', `the world's journey: ${me.components}`);
done();
JS
# The training's result starts the tutorial step kFTUE_FTUE_2_1_2, for which the sample texts hold
# no line (its box stays hidden); every other text must be there.
grep -v "no text for FTUE.kFTUE_FTUE_2_1_2$" "$work/journey.log" >"$work/journey-texts.log"
expect_texts "$work/journey-texts.log"
expect_script_drawn "$work/shots" "$here/tests/tours/journey_counters.script"
expect_screenshots "$work/shots"
end_client_run "journey counters tour: a battle and a training moved the running journey's counters, shown on the journey, from the hub"
