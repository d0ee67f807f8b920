#!/usr/bin/env bash
# A new player chooses a commander other than the one the list opens on: the left neighbour of
# the middle portrait and then the right one. Checks that the list took both taps (the script
# names it), that user/register carried the right-hand commander (54) as the player's head, that
# the game server's role holds it, and that each choice changed the screen.
#   commander_choice.sh CLIENT RESOURCES WORK_DIR
set -uo pipefail
client=$1 resources=$2 work=$3
source "$(dirname "$0")/../client_run.sh"
source "$here/tests/tours/support/tour.sh"
begin_peer_run || exit 1

tour_play commander_choice warning 240
expect_reached "$work/client.log" ChooseCommander MapScene
ACCOUNTS=$work/accounts.json tour_checks "requests and account" "$work/requests.json" <<'JS'
const { read, param, of, check, done } = require(process.env.TOUR_CHECKS);
const registers = of('user/register');
check(registers.length === 1 && param(registers[0], 'headId') === '54' && param(registers[0], 'nickname') === 'Ayla',
      `one user/register of head 54 for Ayla: ${registers.map((r) => `${param(r, 'headId')}/${param(r, 'nickname')}`).join(' ') || 'none'}`);
// The game server keeps the role it made in its accounts file.
const roles = Object.entries(read(process.env.ACCOUNTS)).filter(([key, a]) => !key.startsWith('#') && a.nickname === 'Ayla');
check(roles.length === 1 && String(roles[0][1].headId) === '54',
      `the game server's Ayla: ${roles.map(([, a]) => a.headId).join(' ') || 'none'}, not head 54`);
done();
JS
# Each tap moved the choice: the list's picture differs after it.
node - "$work/shots" "$here" <<'JS' || fail "a choice did not change the list"
const { decode } = require(process.argv[3] + '/tests/app/check_screenshots.js');
const shot = (name) => decode(`${process.argv[2]}/${name}`);
const differs = (a, b) => {
  for (let y = 200; y < 500; y++) for (let x = 0; x < a.width; x++) {
    const i = (y * a.width + x) * a.channels;
    if (a.pixels[i] !== b.pixels[i]) return true;
  }
  return false;
};
const names = ['00-middle.png', '01-left.png', '02-right.png'];
let ok = true;
for (let k = 1; k < names.length; k++)
  if (!differs(shot(names[k - 1]), shot(names[k]))) { console.log(`${names[k]} shows the list of ${names[k - 1]}`); ok = false; }
process.exit(ok ? 0 : 1);
JS
expect_pictures "$work/client.log" "$work/shots"
end_client_run "commander choice tour: a new player chose the left and then the right commander, registered with the right one"
