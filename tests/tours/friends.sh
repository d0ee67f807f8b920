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
begin_peer_run --returning || exit 1
# Past the friends' unlock level.
peer_player '{"exp":"5000"}' || fail "the game server took no player experience"

script="$(dirname "$0")/friends.script"
play_recorded "$script" "$work/shots" "$work/client.log" "$work/requests.json" info 300

expect_reached "$work/client.log" MapScene CGameFriendHomeLayer CGameApplyFriendLayer CGameFriendInforLayer \
  CGameSingleChatRoomLayer
for text in 好友请求已发送 Brand "Hello Brand" "Re: Hello Brand"; do
  grep -qx "saw $text" "$work/client.log" || fail "the screen never showed \"$text\""
done
node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const param = (r, k) => (r.params.find((p) => p[0] === k) || [])[1];
const actions = seen.map((r) => `${r.module}/${r.action}`);
let ok = true;
const send = seen.findIndex((r) => r.module === 'friend' && r.action === 'Send' && param(r, 'mubiao_id') === '2002');
if (send < 0) { console.log('no friend/Send to 2002'); ok = false; }
if (!seen.some((r, i) => i > send && r.module === 'friend' && r.action === 'FriendList')) { console.log('no friend list after the request'); ok = false; }
if (!seen.some((r) => r.module === 'friend' && r.action === 'FriendInfo' && param(r, 'mubiao_id') === '2002')) { console.log("no friend/FriendInfo of 2002"); ok = false; }
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
if (!ok) console.log(`requests: ${actions.join(' ')}`);
process.exit(ok ? 0 : 1);
JS
peer_world "$work/world.json" || fail "no world from the game server"
node -e "const w=JSON.parse(require('fs').readFileSync(process.argv[1],'utf8'));const p=w.players['1001'];
  process.exit(p && p.friends.includes('2002') ? 0 : 1)" "$work/world.json" ||
  fail "the world's friend list of 1001 lacks 2002"
# The message went out on the private route and Brand's answer came back as a push.
grep -q '\[onCHAT\].*Re: Hello Brand' "$work/client.log" || fail "no private answer pushed by the chat peer"
expect_script_drawn "$work/shots" "$script"
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "friends tour: a friend found by number, listed and written to privately from the hub"
