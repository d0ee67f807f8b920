#!/usr/bin/env bash
# A returning player drafts a fresh PvP card list from the map hub (card_packs.script): the
# real-time arena's card reset deals 25 cards, the card-pack layer's two pages are opened and
# five cards kept on each, and the layer closes into the PvP group editor. Checks the screens
# reached, that the reset and both choices reached the game server with 20 and then 15 cards, that
# the server's world keeps the drafted 15 (the deal's five sure cards first) and took the reset's
# gems, that the editor shows the arena's team, every screenshot, and no text shown by its key.
#   card_packs.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
# The hub free of tutorial steps, the arena's own included.
begin_peer_run --returning --ftue-done kFTUE_FTUE_1_1_3,kFTUE_FTUE_2_1_1,kFTUE_FTUE_2_1_2,kFTUE_Tip_boss_1,kFTUE_Intro_Wild_Click,kFTUE_Trigger_PVP_1,kFTUE_PVP_1_Click ||
  exit 1

play_recorded "$here/tests/tours/card_packs.script" "$work/shots" "$work/client.log" "$work/requests.json" info

expect_reached "$work/client.log" MapScene PVPDungeonLayer CGamePVPUnpackLayer HomeBaseScene
grep -q "saw 竞技场队伍" "$work/client.log" || fail "the PvP group editor did not show the arena's team"
node "$here/tests/tours/arena_check.js" "$GAME_PORT" "$work/requests.json" card_packs || fail "requests and world"
expect_script_drawn "$work/shots" "$here/tests/tours/card_packs.script"
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "card packs: a fresh deal drafted on both pages from the hub into the PvP group editor"
