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
begin_peer_run --returning || exit 1
# Past the corps' unlock level, a member of the Iron Wolves, with corps coins for two purchases.
peer_player '{"exp":"5000","uid":"1001","corps":"301","corpsCoins":500}' || fail "the game server took no player"

script="$(dirname "$0")/corps_depot.script"
play_recorded "$script" "$work/shots" "$work/client.log" "$work/requests.json" warning 300

expect_reached "$work/client.log" MapScene CGameCorpsScene CGameCorpsDepotLayer CGameCorpsShopLayer
for text in 4/80 购买成功 已售罄 400; do
  grep -qx "saw $text" "$work/client.log" || fail "the screen never showed \"$text\""
done
node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const param = (r, k) => (r.params.find((p) => p[0] === k) || [])[1];
const actions = seen.map((r) => `${r.module}/${r.action}`);
const order = [['corps/packageindex', {}],
               ['corps/packagepush', { GridIndex: '0', ID: '8001', ItemType: '24', ItemID: '101', Count: '1' }],
               ['corps/packagepull', { GridIndex: '2', ItemType: '4', ItemID: '1', Count: '4' }],
               ['corps/mall', {}], ['corps/buy', { ProductID: '1' }], ['corps/buy', { ProductID: '1' }]];
let ok = true, at = -1;
for (const [action, keys] of order) {
  const i = seen.findIndex((r, j) => j > at && `${r.module}/${r.action}` === action &&
                                     Object.entries(keys).every(([k, v]) => param(r, k) === v));
  if (i < 0) { console.log(`no ${action} ${JSON.stringify(keys)} after request ${at}`); ok = false; break; }
  at = i;
}
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
if (!ok) console.log(`requests: ${actions.join(' ')}`);
process.exit(ok ? 0 : 1);
JS
peer_world "$work/world.json" || fail "no world from the game server"
node - "$work/world.json" <<'JS' || fail "the world's depot and shop"
const w = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
const depot = w.depots && w.depots['301'];
const p = w.players['1001'];
let ok = true;
const check = (what, good) => { if (!good) { console.log(what); ok = false; } };
check('grid 0 holds no equipment 8001', depot && depot.items[0].ID === '8001' && depot.items[0].ItemType === '24' &&
      depot.items[0].Count === '1');
check('grid 2 is not empty', depot && depot.items[2].Count === '0');
check('the player still holds equipment 8001', !p.equip.some((e) => e[0] === '8001'));
check(`materials: ${JSON.stringify(p.stacks['4'])}, not 5 + 4 taken + 2 x 3 bought`, p.stacks['4']['1'] === 15);
check(`corps coins: ${p.corpsCoins}, not 500 - 2 x 50`, p.corpsCoins === 400);
check('the first product was not bought twice', p.corpsMall && p.corpsMall.mall.Products[0].Times === '2');
process.exit(ok ? 0 : 1);
JS
expect_script_drawn "$work/shots" "$script"
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "corps depot tour: a card donated, one taken and the corps shop bought out from the hub"
