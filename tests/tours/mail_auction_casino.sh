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
source "$here/tests/tours/support/tour.sh"
begin_peer_run --returning || exit 1
# Past the auction house's unlock level.
peer_player '{"exp":"5000"}' || fail "the game server took no player experience"
peer_mail '{"to":"1001","title":"Gift","content":"For you","reward":[{"type":"11","num":"500"}]}' ||
  fail "the game server kept no mail"
# The player's world as it starts.
save_world "$work/world-before.json" || fail "the game server's world"

tour_play mail_auction_casino warning 360

expect_reached "$work/client.log" MapScene CGameGetEmailRewardLayer AuctionScene AuctionBidView CasinoScene
tour_checks "requests" "$work/requests.json" <<'JS'
const { inOrder, done } = require(process.env.TOUR_CHECKS);
inOrder(['email/receiveUserEmail', 'auction/myauction', 'auction/cancel', 'casino/LoadConf', 'casino/GetResult']);
done();
JS
# The mail's 500 coins in, the casino's charge out, the round's prize on its card; the listing
# withdrawn is gone from the house.
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the world" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const t = require(process.env.TOUR_CHECKS);
const { world: after, me: is, was, check, done } = t;
const round = t.fixture('casino.GetResult.json');
// The first request of an action's parameter.
const param = (action, key) => { const [r] = t.of(action); return r && t.param(r, key); };
check(is.mail.length === 1 && is.mail[0].receive === '0', `mail: ${JSON.stringify(is.mail)}`);
const listing = after.market.find((l) => l.auctionID === param('auction/cancel', 'auctionID'));
check(listing && listing.collected === true, `withdrawn listing: ${JSON.stringify(listing)}`);
const coins = was.coins + 500 - Number(round.data.gold);
check(is.coins === coins, `coins: ${was.coins} -> ${is.coins}, expected ${coins}`);
const id = param('casino/GetResult', 'card_id');
const [card, old] = [is, was].map((p) => p.cards.find((c) => c.id === id));
check(card && old && Number(card.level) === Number(old.level) + Number(round.data.add_val),
      `the casino's card ${id}: ${old && old.level} -> ${card && card.level}`);
done();
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "mail, auction and casino: a mail claimed, a listing withdrawn and a casino round played from the hub"
