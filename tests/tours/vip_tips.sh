#!/usr/bin/env bash
# The VIP limit tips from the hub's status bar (vip_tips.script): a returning VIP 0 player with 500
# gems taps the energy: the fast-buy tip prices the day's first purchase, and its OK buys it
# (vip/buyenergy); a second tap meets VIP 0's limit of one purchase a day, whose tip opens the VIP
# page. Checks the one purchase on the game server, the world's energy and gems after it (100
# energy for 80 gems), the tips and the VIP page on the screen, and the pictures.
#   vip_tips.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
tour_player '{"exp":"5000","uid":"1001","cash":500}' "$work/world-before.json"

tour_play vip_tips info
grep -E "script line" "$work/client.log" && fail "a step of the tour did not happen"
expect_reached "$work/client.log" MapScene VipInfoView
save_world "$work/world.json" || fail "the game server's world after the run"
tour_checks "the purchase" "$work/requests.json" "$work/world.json" "$work/world-before.json" <<'JS'
const { me, was, of, check, done } = require(process.env.TOUR_CHECKS);
check(of('vip/buyenergy').length === 1, `${of('vip/buyenergy').length} energy purchases, not one`);
check(me.energy === was.energy + 100 && me.cash === was.cash - 80,
      `energy ${was.energy} -> ${me.energy}, gems ${was.cash} -> ${me.cash}`);
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$here/tests/tours/vip_tips.script"
end_client_run "vip tips tour: the energy fast-buy tip bought energy and the limit tip opened the VIP page, from the hub"
