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
source "$here/tests/tours/support/tour.sh"
begin_peer_run --returning "${ARENA_PEER_OPTIONS[@]}" || exit 1

tour_play card_packs info

expect_reached "$work/client.log" MapScene PVPDungeonLayer CGamePVPUnpackLayer HomeBaseScene
grep -q "saw 竞技场队伍" "$work/client.log" || fail "the PvP group editor did not show the arena's team"
save_world "$work/world.json" || fail "no world from the game server"
tour_checks "requests and world" "$work/requests.json" "$work/world.json" <<'JS'
const { me = {}, of, param, fixture, inOrder, problem, done } = require(process.env.TOUR_CHECKS);
inOrder(['pvp/index', 'pvp/restcards', 'pvp/setgroups', 'pvp/setgroups']);
const sent = of('pvp/setgroups').map((r) => String(param(r, 'cards') || '').split(','));
if (sent.map((s) => s.length).join() !== '20,15') problem(`setgroups sent ${sent.map((s) => s.length)} cards`);
const kept = ((me.arena || {}).pvpGroup) || [];
if (kept.join() !== (sent[1] || []).join()) problem(`the world keeps ${kept} for the list ${sent[1]}`);
const dealt = fixture('pvp.restcards.json').data.cards;
if (kept.slice(0, 5).join() !== dealt.slice(0, 5).join()) problem('the deal\'s five sure cards are not first');
if (me.cash !== 0) problem(`the reset left ${me.cash} of the player's 50 gems`);
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/card_packs.script"
end_client_run "card packs: a fresh deal drafted on both pages from the hub into the PvP group editor"
