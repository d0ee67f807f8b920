#!/usr/bin/env bash
# A returning player claims a mail, withdraws an own auction listing and plays a casino round in
# the drawn client against the local peers: the chat panel's mail tab and the mail's reward popup,
# the Store menu's auction house on its own listings, and the Store menu's casino entered through
# its configuration. Checks the screens reached, the requests the game server received and their
# order, that every screenshot was drawn and that no text was shown by its key.
#   mail_auction_casino.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run --returning || exit 1
# Past the auction house's unlock level.
peer_player '{"exp":"5000"}' || fail "the game server took no player experience"
peer_mail '{"to":"1001","title":"Gift","content":"For you","reward":[{"type":"11","num":"500"}]}' ||
  fail "the game server kept no mail"

play_recorded "$here/tests/fixtures/app/mail_auction_casino.script" "$work/shots" "$work/client.log" \
  "$work/requests.json" warning 360

expect_reached "$work/client.log" MapScene CGameGetEmailRewardLayer AuctionScene AuctionBidView CasinoScene
node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const actions = seen.map((r) => `${r.module}/${r.action}`);
const order = ['email/receiveUserEmail', 'auction/myauction', 'auction/cancel', 'casino/LoadConf', 'casino/GetResult'];
let ok = true, at = -1;
for (const a of order) {
  const i = actions.indexOf(a, at + 1);
  if (i < 0) { console.log(`no ${a} after ${order[order.indexOf(a) - 1] || 'the start'}`); ok = false; break; }
  at = i;
}
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
if (!ok) console.log(`requests: ${actions.join(' ')}`);
process.exit(ok ? 0 : 1);
JS
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "mail, auction and casino: a mail claimed, a listing withdrawn and a casino round played from the hub"
