#!/usr/bin/env bash
# Tour: a returning player's first login of a later day, at level 5 with a notice announced: the
# map hub opens the sign-in page, the player signs the day's reward, and closing it opens the
# notice pages, whose picture comes from the game server. Checks the screens reached, the
# requests in their order, that the server's world counted the signed day, that every screenshot
# was drawn and that no text was shown by its key.
#   sign_in.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
begin_peer_run --returning || exit 1

notice_url="http://127.0.0.1:$GAME_PORT/images/notice-1.png"
notice_md5=$(md5sum "$here/tests/peers/game-server/fixtures/images/notice-1.png" | cut -d' ' -f1)
news='[{"newsId":"7","updateTime":"1700000000","title":"Festival","url":"'$notice_url'","fileMD5":"'$notice_md5'","minLevel":"1","maxLevel":"99"}]'
echo '{"optcode":"true","errcode":"0","data":'"$news"'}' >"$work/news.json"
peer_player '{"exp":"800","dayFirstLogin":"1","news":'"$news"'}' || fail "the peer took no player"
peer_override news get "$work/news.json" || fail "the peer took no news"
save_world "$work/world-before.json" || fail "the game server's world"

tour_play sign_in warning

expect_reached "$work/client.log" MapScene CGameNewTaskLayer CGameNewNoticeLayer
# The sign-in page's request is the day's first in the game: a silent login follows it.
tour_checks "requests" "$work/requests.json" <<'JS'
const { actions, check, done } = require(process.env.TOUR_CHECKS);
const expected = 'check/server user/login notice/notice map/index email/getUserEmail user/cards group/get card/getcardcomponents signin/get user/autoLogin signin/doit notice/clear news/get';
check(actions.join(' ') === expected, ` expected: ${expected}`);
done();
JS
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the signed day" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const { me: { signin: is }, was: { signin: was }, check, done } = require(process.env.TOUR_CHECKS);
check(is.number === was.number + 1 && is.reward === 0 && is.day === new Date().toISOString().slice(0, 10),
      `sign-in: ${JSON.stringify(was)} -> ${JSON.stringify(is)}`);
done();
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "sign-in: the day signed from the hub"
