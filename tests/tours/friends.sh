#!/usr/bin/env bash
# The friends tour: a returning player finds Brand (2002) by number on the friend scene's requests
# page and sends a friend request, which Brand (no account) accepts at once; the friend scene lists
# Brand when it is opened again; on Brand's info page the player writes privately to Brand through
# the Pomelo peer and Brand answers. Checks the screens reached, the requests (the request to 2002,
# the friend list after it, Brand's info), the world's friend list, the private message's way
# through the chat peer and its answer on screen, the screenshots and that no text was shown by
# its key.
#   friends.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
# Past the friends' unlock level.
tour_player '{"exp":"5000"}'

script="$(dirname "$0")/friends.script"
tour_play friends info 300

expect_reached "$work/client.log" MapScene CGameFriendHomeLayer CGameApplyFriendLayer CGameFriendInforLayer \
  CGameSingleChatRoomLayer
expect_saw "$work/client.log" 好友请求已发送 Brand "Hello Brand" "Re: Hello Brand"
save_world "$work/world.json" || fail "no world from the game server"
tour_checks "requests and world" "$work/requests.json" "$work/world.json" <<'JS'
const { me, param, of, inOrder, check, done } = require(process.env.TOUR_CHECKS);
inOrder([['friend/Send', { mubiao_id: '2002' }], 'friend/FriendList']);
check(of('friend/FriendInfo').some((r) => param(r, 'mubiao_id') === '2002'), 'no friend/FriendInfo of 2002');
check(me && me.friends.includes('2002'), "the world's friend list of 1001 lacks 2002");
done();
JS
# The message went out on the private route and Brand's answer came back as a push.
grep -q '\[onCHAT\].*Re: Hello Brand' "$work/client.log" || fail "no private answer pushed by the chat peer"
expect_pictures "$work/client.log" "$work/shots" "$script"
end_client_run "friends tour: a friend found by number, listed and written to privately from the hub"
