#!/usr/bin/env bash
# Tour: a returning player claims a mail, withdraws an own auction listing and plays a casino
# round from the map hub: the chat panel's mail tab and the mail's reward popup, the Store menu's
# auction house on its own listings, and the Store menu's casino entered through its
# configuration. Checks the screens reached, the requests the game server received and their
# order, that the server's world took the mail's coins, the withdrawn listing and the casino's
# charge and prize, that every screenshot was drawn and that no text was shown by its key.
#   mail_auction_casino.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run --returning || exit 1
# Past the auction house's unlock level.
peer_player '{"exp":"5000"}' || fail "the game server took no player experience"
peer_mail '{"to":"1001","title":"Gift","content":"For you","reward":[{"type":"11","num":"500"}]}' ||
  fail "the game server kept no mail"
# The player's world as it starts.
save_world "$work/world-before.json" || fail "the game server's world"

play_recorded "$here/tests/tours/mail_auction_casino.script" "$work/shots" "$work/client.log" \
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
# The mail's 500 coins in, the casino's charge out, the round's prize on its card; the listing
# withdrawn is gone from the house.
save_world "$work/world.json" || fail "the game server's world after the run"
node - "$work/world-before.json" "$work/world.json" "$work/requests.json" \
  "$here/tests/peers/game-server/fixtures/casino.GetResult.json" <<'JS' || fail "the world"
const read = (f) => JSON.parse(require('fs').readFileSync(f, 'utf8'));
const [before, after, requests, round] = process.argv.slice(2).map(read);
const [was, is] = [before.players['1001'], after.players['1001']];
const param = (action, key) => {
  const r = requests.find((x) => `${x.module}/${x.action}` === action);
  return r && (r.params.find((p) => p[0] === key) || [])[1];
};
let ok = true;
const check = (good, what) => { if (!good) { console.log(what); ok = false; } };
check(is.mail.length === 1 && is.mail[0].receive === '0', `mail: ${JSON.stringify(is.mail)}`);
const listing = after.market.find((l) => l.auctionID === param('auction/cancel', 'auctionID'));
check(listing && listing.collected === true, `withdrawn listing: ${JSON.stringify(listing)}`);
const coins = was.coins + 500 - Number(round.data.gold);
check(is.coins === coins, `coins: ${was.coins} -> ${is.coins}, expected ${coins}`);
const id = param('casino/GetResult', 'card_id');
const [card, old] = [is, was].map((p) => p.cards.find((c) => c.id === id));
check(card && old && Number(card.level) === Number(old.level) + Number(round.data.add_val),
      `the casino's card ${id}: ${old && old.level} -> ${card && card.level}`);
process.exit(ok ? 0 : 1);
JS
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "mail, auction and casino: a mail claimed, a listing withdrawn and a casino round played from the hub"
