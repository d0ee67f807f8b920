#!/usr/bin/env bash
# The corps tour: a returning player with the coins for it founds a corps on the corps scene's
# no-corps page, quits it, finds the Iron Wolves (301) by name and applies, which their leader (no
# account) grants at once, and sees the Iron Wolves' member page when the corps scene opens again.
# Checks the screens reached, the requests and their order, the world (the Iron Wolves count the
# player, the founded corps went with its last member, the founding's coins are charged), the
# screenshots and that no text was shown by its key.
#   corps.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
# Past the corps' unlock level, with the coins a corps costs ("corps_gold", 100000).
tour_player '{"exp":"5000","coins":150000}'

script="$(dirname "$0")/corps.script"
tour_play corps warning 300

expect_reached "$work/client.log" MapScene CGameCorpsScene CGameMsgboxLayer CGameSearchCorpsInfoLayer
expect_saw "$work/client.log" Wolfpack 确定退出军团吗 "Iron Wolves" 申请已发送 3/10
tour_checks "requests" "$work/requests.json" <<'JS'
const { inOrder, done } = require(process.env.TOUR_CHECKS);
inOrder(['corps/index', ['corps/create', { TeamName: 'Wolfpack' }], 'corps/quit',
         ['corps/search', { TeamName: 'Iron Wolves' }], ['corps/invite', { TeamID: '301' }], 'corps/index']);
done();
JS
save_world "$work/world.json" || fail "no world from the game server"
tour_checks "the world's corps" "$work/requests.json" "$work/world.json" <<'JS'
const { world: { corps }, me, check, done } = require(process.env.TOUR_CHECKS);
check(corps && corps.of['1001'] === '301' &&
      corps.list['301'].members.some((m) => m.MemberID === '1001' && m.MemberName === 'Ayla'), '1001 is no member of 301');
check(me.coins === 50000, `coins: ${me.coins}, not 150000 - 100000 for the founding`);
check(corps && !Object.values(corps.list).some((c) => c.TeamName === 'Wolfpack'), 'a corps named Wolfpack is left');
done();
JS
expect_pictures "$work/client.log" "$work/shots" "$script"
end_client_run "corps tour: a corps founded and quit, another joined from the hub"
