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
begin_peer_run --returning || exit 1
# Past the corps' unlock level, with the coins a corps costs ("corps_gold", 100000).
peer_player '{"exp":"5000","coins":150000}' || fail "the game server took no player"

script="$(dirname "$0")/corps.script"
play_recorded "$script" "$work/shots" "$work/client.log" "$work/requests.json" warning 300

expect_reached "$work/client.log" MapScene CGameCorpsScene CGameMsgboxLayer CGameSearchCorpsInfoLayer
for text in Wolfpack 确定退出军团吗 "Iron Wolves" 申请已发送 3/10; do
  grep -qx "saw $text" "$work/client.log" || fail "the screen never showed \"$text\""
done
node - "$work/requests.json" <<'JS' || fail "requests"
const seen = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8')).filter((r) => r.module);
const param = (r, k) => (r.params.find((p) => p[0] === k) || [])[1];
const actions = seen.map((r) => `${r.module}/${r.action}`);
const order = [['corps/index'], ['corps/create', 'TeamName', 'Wolfpack'], ['corps/quit'],
               ['corps/search', 'TeamName', 'Iron Wolves'], ['corps/invite', 'TeamID', '301'], ['corps/index']];
let ok = true, at = -1;
for (const [action, key, value] of order) {
  const i = seen.findIndex((r, j) => j > at && `${r.module}/${r.action}` === action && (!key || param(r, key) === value));
  if (i < 0) { console.log(`no ${action}${key ? ` with ${key}=${value}` : ''} after request ${at}`); ok = false; break; }
  at = i;
}
for (const r of seen) if (!r.signOk) { console.log(`unsigned ${r.module}/${r.action}`); ok = false; }
if (!ok) console.log(`requests: ${actions.join(' ')}`);
process.exit(ok ? 0 : 1);
JS
peer_world "$work/world.json" || fail "no world from the game server"
node - "$work/world.json" <<'JS' || fail "the world's corps"
const { corps, players } = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
let ok = true;
const check = (what, good) => { if (!good) { console.log(what); ok = false; } };
check('1001 is no member of 301', corps && corps.of['1001'] === '301' &&
      corps.list['301'].members.some((m) => m.MemberID === '1001' && m.MemberName === 'Ayla'));
check(`coins: ${players['1001'].coins}, not 150000 - 100000 for the founding`, players['1001'].coins === 50000);
check('a corps named Wolfpack is left', corps && !Object.values(corps.list).some((c) => c.TeamName === 'Wolfpack'));
process.exit(ok ? 0 : 1);
JS
expect_script_drawn "$work/shots" "$script"
expect_screenshots "$work/shots"
expect_texts "$work/client.log"
end_client_run "corps tour: a corps founded and quit, another joined from the hub"
