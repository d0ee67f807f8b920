#!/usr/bin/env bash
# A VIP 1 player buys the level 1 gift on the VIP page, reached from the hub's Store menu through
# the recharge list: checks that vip/BuyVipGift for gift 101 reached the game server, that the
# world holds the gift as bought, its 60 gems paid and its items credited, and that the screen
# shows the gift bought and the gems that are left.
#   vip.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
begin_peer_run --returning "${FIRST_GAME_PEER_OPTIONS[@]}" --vip-diamond 60 || exit 1
peer_player '{"exp":"5000","cash":500}' || fail "the game server took no player"

play_recorded "$here/tests/tours/vip.script" "$work/shots" "$work/client.log" "$work/requests.json" warning 240
save_world "$work/world.json" || fail "no world from the game server"
expect_reached "$work/client.log" MapScene ShopCashView VipInfoView
node - "$work/requests.json" "$work/world.json" <<'JS' || fail "requests and world"
const fs = require('fs');
const seen = JSON.parse(fs.readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const world = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
const param = (r, k) => (r.params.find(([n]) => n === k) || [])[1];
let ok = true;
const check = (good, what) => { if (!good) { console.log(what); ok = false; } };
const lists = seen.filter((r) => r.module === 'vip' && r.action === 'getvipgiftlist');
const buys = seen.filter((r) => r.module === 'vip' && r.action === 'BuyVipGift');
check(lists.length >= 1, 'no vip/getvipgiftlist');
check(buys.length === 1 && param(buys[0], 'giftId') === '101',
      `one purchase of gift 101: ${buys.map((r) => param(r, 'giftId')).join(' ') || 'none'}`);
for (const r of seen) check(r.signOk, `unsigned ${r.module}/${r.action}`);
const p = world.players['1001'];
check(p && JSON.stringify(p.vipGifts) === '["101"]', `the world's bought gifts: ${p && JSON.stringify(p.vipGifts)}`);
// gift 101: 60 gems for 5000 coins and two of gem 1
check(p && p.cash === 440, `the world's gems: ${p && p.cash}, not 440`);
check(p && p.coins === 6000, `the world's coins: ${p && p.coins}, not 6000`);
check(p && p.stacks['2'] && p.stacks['2']['1'] === 4, `the world's gem 1: ${p && JSON.stringify(p.stacks['2'])}, not 4`);
process.exit(ok ? 0 : 1);
JS
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "vip tour: a VIP gift bought on the VIP page reached from the hub and kept by the server"
