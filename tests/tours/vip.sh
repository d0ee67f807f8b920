#!/usr/bin/env bash
# A VIP 1 player buys the level 1 gift on the VIP page, reached from the hub's Store menu through
# the recharge list: checks that vip/BuyVipGift for gift 101 reached the game server, that the
# world holds the gift as bought, its 60 gems paid and its items credited, and that the screen
# shows the gift bought and the gems that are left.
#   vip.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
begin_peer_run --returning "${FIRST_GAME_PEER_OPTIONS[@]}" --vip-diamond 60 || exit 1
peer_player '{"exp":"5000","cash":500}' || fail "the game server took no player"

tour_play vip warning 240
save_world "$work/world.json" || fail "no world from the game server"
expect_reached "$work/client.log" MapScene ShopCashView VipInfoView
tour_checks "requests and world" "$work/requests.json" "$work/world.json" <<'JS'
const { me: p, param, of, check, done } = require(process.env.TOUR_CHECKS);
const lists = of('vip/getvipgiftlist');
const buys = of('vip/BuyVipGift');
check(lists.length >= 1, 'no vip/getvipgiftlist');
check(buys.length === 1 && param(buys[0], 'giftId') === '101',
      `one purchase of gift 101: ${buys.map((r) => param(r, 'giftId')).join(' ') || 'none'}`);
check(p && JSON.stringify(p.vipGifts) === '["101"]', `the world's bought gifts: ${p && JSON.stringify(p.vipGifts)}`);
// gift 101: 60 gems for 5000 coins and two of gem 1
check(p && p.cash === 440, `the world's gems: ${p && p.cash}, not 440`);
check(p && p.coins === 6000, `the world's coins: ${p && p.coins}, not 6000`);
check(p && p.stacks['2'] && p.stacks['2']['1'] === 4, `the world's gem 1: ${p && JSON.stringify(p.stacks['2'])}, not 4`);
done();
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "vip tour: a VIP gift bought on the VIP page reached from the hub and kept by the server"
