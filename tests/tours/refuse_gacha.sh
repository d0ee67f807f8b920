#!/usr/bin/env bash
# Tour: a returning player with 100 gems taps the gacha's ten-draw of 2520 gems from the map hub.
# The gacha checks the price before it asks the server: no draw reaches the game server, the
# screen says the gems are short, and neither the server's world nor the screen's holdings change.
#   refuse_gacha.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/refusal.sh"
refusal_player '{"cash":100}'

tour_play refuse_gacha warning

expect_reached "$work/client.log" MapScene GachaLayer
tour_checks "requests" "$work/requests.json" <<'JS'
const { of, actions, check, done } = require(process.env.TOUR_CHECKS);
check(of('niudan/check').length === 1, 'the gacha asked nothing of the server');
const draws = actions.filter((a) => a.startsWith('niudan/') && a !== 'niudan/check');
check(draws.length === 0, `draws sent without the gems: ${draws.join(' ')}`);
done();
JS
expect_refused 02-refused "钻石不足，是否充值？"
expect_pictures "$work/client.log" "$work/shots"
end_client_run "refused gacha draw: the ten-draw without the gems, from the hub"
