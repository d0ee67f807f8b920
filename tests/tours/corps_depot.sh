#!/usr/bin/env bash
# The corps depot tour: a returning player in the Iron Wolves (301) with 500 corps coins donates a
# piece of equipment to the corps depot by dragging it onto a grid, takes the depot's material
# stack out by dragging it onto the list, and buys the corps shop's first product up to its limit
# of two. Checks the screens reached, the requests, the world (the depot's grids, the player's
# equipment, materials and corps coins, the product's purchases), the screenshots and that no text
# was shown by its key.
#   corps_depot.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
# Past the corps' unlock level, a member of the Iron Wolves, with corps coins for two purchases.
tour_player '{"exp":"5000","uid":"1001","corps":"301","corpsCoins":500}'

script="$(dirname "$0")/corps_depot.script"
tour_play corps_depot warning 300

expect_reached "$work/client.log" MapScene CGameCorpsScene CGameCorpsDepotLayer CGameCorpsShopLayer
expect_saw "$work/client.log" 4/80 购买成功 已售罄 400
tour_checks "requests" "$work/requests.json" <<'JS'
const { inOrder, done } = require(process.env.TOUR_CHECKS);
inOrder(['corps/packageindex',
         ['corps/packagepush', { GridIndex: '0', ID: '8001', ItemType: '24', ItemID: '101', Count: '1' }],
         ['corps/packagepull', { GridIndex: '2', ItemType: '4', ItemID: '1', Count: '4' }],
         'corps/mall', ['corps/buy', { ProductID: '1' }], ['corps/buy', { ProductID: '1' }]]);
done();
JS
save_world "$work/world.json" || fail "no world from the game server"
tour_checks "the world's depot and shop" "$work/requests.json" "$work/world.json" <<'JS'
const { world, me: p, check, done } = require(process.env.TOUR_CHECKS);
const depot = world.depots && world.depots['301'];
check(depot && depot.items[0].ID === '8001' && depot.items[0].ItemType === '24' && depot.items[0].Count === '1',
      'grid 0 holds no equipment 8001');
check(depot && depot.items[2].Count === '0', 'grid 2 is not empty');
check(!p.equip.some((e) => e[0] === '8001'), 'the player still holds equipment 8001');
check(p.stacks['4']['1'] === 15, `materials: ${JSON.stringify(p.stacks['4'])}, not 5 + 4 taken + 2 x 3 bought`);
check(p.corpsCoins === 400, `corps coins: ${p.corpsCoins}, not 500 - 2 x 50`);
check(p.corpsMall && p.corpsMall.mall.Products[0].Times === '2', 'the first product was not bought twice');
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$script"
end_client_run "corps depot tour: a card donated, one taken and the corps shop bought out from the hub"
