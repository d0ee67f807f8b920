#!/usr/bin/env bash
# A returning player chooses a new head from the hub's account screen: checks that
# userhead/setUserHead for head 3 reached the game server, that the world's player holds head 3,
# and that the portraits of the account screen and of the hub's status bar changed with it.
#   head.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
tour_player '{"exp":"5000"}'

tour_play head warning 240
save_world "$work/world.json" || fail "no world from the game server"
expect_reached "$work/client.log" MapScene CGameUserAccountLayer CGameUserHeadLayer
tour_checks "requests and world" "$work/requests.json" "$work/world.json" <<'JS'
const { me: p, param, of, check, done } = require(process.env.TOUR_CHECKS);
const lists = of('userhead/getUserHeadList');
const sets = of('userhead/setUserHead');
check(lists.length === 1, `one userhead/getUserHeadList: ${lists.length}`);
check(sets.length === 1 && param(sets[0], 'headId') === '3' && param(sets[0], 'type') === '1',
      `one setUserHead of head 3, type 1: ${sets.map((r) => `${param(r, 'headId')}/${param(r, 'type')}`).join(' ') || 'none'}`);
check(p && p.headId === '3', `the world's head: ${p && p.headId}, not 3`);
done();
JS
# The portraits (head 42 before, head 3 after): the account screen's under the nickname, the
# status bar's in the hub's top left corner.
node - "$work/shots" "$here" <<'JS' || fail "the portraits did not change"
const { decode } = require(process.argv[3] + '/tests/app/check_screenshots.js');
const shot = (name) => decode(`${process.argv[2]}/${name}`);
const changed = (a, b, [x0, y0, w, h]) => {
  for (let y = y0; y < y0 + h; y++) for (let x = x0; x < x0 + w; x++) for (let c = 0; c < 3; c++) {
    const i = (y * a.width + x) * a.channels + c, j = (y * b.width + x) * b.channels + c;
    if (a.pixels[i] !== b.pixels[j]) return true;
  }
  return false;
};
let ok = true;
if (!changed(shot('01-account.png'), shot('04-head-set.png'), [200, 220, 64, 64])) { console.log('account screen portrait unchanged'); ok = false; }
if (!changed(shot('00-hub.png'), shot('05-hub.png'), [50, 30, 35, 20])) { console.log('status bar portrait unchanged'); ok = false; }
process.exit(ok ? 0 : 1);
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "head tour: a new head chosen from the hub's account screen and kept by the server"
