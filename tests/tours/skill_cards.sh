#!/usr/bin/env bash
# The skill cards from the map hub: a returning player fights a level of the first dungeon with
# starting heroes whose skills the enemy teams seldom cast, casting them by taps, and returns to
# the hub. Checks that the fight and its result reached the game server and that each skill of
# the line-up that a tap casts was cast. The line-ups, each in the slots its script's taps expect:
#   answers  the second level, the first won (skill_cards.script): 52 (a seal), 34 (a shield), 25
#            (an exchange of health), 69 (a swap on a fall), 16, and 7 (a blow on a critical hit)
#            in reserve
#   allies   the second level, the first won (skill_cards_allies.script): 41 (a hit that seals,
#            from afar), 27, 60 (a strike on a critical hit, facing a skill card), 16, 70 (a heal)
#   skill_cards.sh CLIENT RESOURCES WORK_DIR [LINEUP]      (default answers)
set -uo pipefail
client=$1 resources=$2 work=$3 lineup=${4:-answers}
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
case $lineup in
  answers) script=skill_cards group='"5219","5218","5217","5220","5216","5221"' tapped="16 34 25 52" level=8
    fought=102 won='{"id":"101","pk_level":"2","score":"5000"}' ;;
  allies) script=skill_cards_allies group='"5224","5222","5225","5216","5223","0"' tapped="27 70" level=6
    fought=102 won='{"id":"101","pk_level":"2","score":"5000"}' ;;
  *) echo "skill_cards.sh: no line-up $lineup" >&2; exit 2 ;;
esac
begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click \
  --energy 100 || exit 1
# The line-up at a level that matches the level's skill cards, so that the fight lasts.
cards=$(tr -d '"' <<<"$group" | tr ',' '\n' | grep -v '^0$' | sed "s/.*/{\"id\":\"&\",\"level\":$level}/" | paste -sd, -)
peer_player "{\"group\":[$group,\"0\",\"0\",\"0\",\"0\"],\"cards\":[$cards],
  \"progress\":[{\"DungeonId\":\"1\",\"type\":\"1\",\"ing_id\":\"$fought\",\"end_list\":[$won]}]}" ||
  fail "the game server took no player"

tour_play "$script" info 300
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene DungeonLevelsLayer BattlePreloadLayer

FOUGHT=$fought tour_checks "requests" "$work/requests.json" <<'JS'
const { requests, param, check, done } = require(process.env.TOUR_CHECKS);
const fights = requests.filter((r) => r.module === 'dungeon').map((r) => `${r.action}:${param(r, 'guanka_id')}`);
const level = process.env.FOUGHT;
check(fights.join(' ') === `pk:${level} pkAfter:${level}`, `dungeon requests: ${fights.join(' ')}`);
done();
JS
for skill in $tapped; do
  grep -qE "battle: side 0 slot [0-9] casts skill $skill " "$work/client.log" || fail "skill $skill never cast"
done

expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/$script.script"
end_client_run "skill cards tour ($lineup): the starting heroes' skills cast by taps in a fight from the hub"
