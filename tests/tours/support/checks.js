'use strict';
// What the tours' checks of the game server share: the requests it received and its world, read
// from the files the tour saved (peer_requests, save_world), and the collectors of what is wrong.
//   node - REQUESTS [WORLD [WORLD_BEFORE]] <<'JS'   (tour_checks in tour.sh runs this)
//   const t = require(process.env.TOUR_CHECKS);
//   t.check(t.sent('task/taskreward').length === 1, 'one claim');
//   t.done();
// Exports:
//   requests         the requests received that name a module, in their order
//   actions          their "module/action" names
//   world, before    the world after the run and before it (undefined where no file was given)
//   me, was          the player 1001 in them
//   read(FILE)       a JSON file
//   fixture(NAME)    the game server's fixture NAME (tests/peers/game-server/fixtures/NAME)
//   param(r, KEY)    the value of a request's parameter
//   of(ACTION)       the requests of "module/action"
//   sent(ACTION)     their parameters, each request's as an object
//   inOrder([...])   each entry after the one before: "module/action" or [ACTION, {KEY: VALUE}]
//   check(good, T)   counts T as a problem unless good; problem(T) does at once
//   done()           adds the unsigned requests, prints the requests where anything was wrong and
//                    ends the check: exit 0 when nothing was
const fs = require('fs');
const path = require('path');

const read = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));
const fixture = (name) => read(path.join(__dirname, '../../peers/game-server/fixtures', name));
const [requestsFile, worldFile, beforeFile] = process.argv.slice(2);
const requests = read(requestsFile).filter((r) => r.module);
const actions = requests.map((r) => `${r.module}/${r.action}`);
const world = worldFile ? read(worldFile) : undefined;
const before = beforeFile ? read(beforeFile) : undefined;
const player = (w) => w && w.players && w.players['1001'];

let ok = true;
const problem = (text) => { console.log(text); ok = false; };
const check = (good, text) => { if (!good) problem(text); return Boolean(good); };

const param = (r, key) => (r.params.find((p) => p[0] === key) || [])[1];
const of = (action) => requests.filter((r) => `${r.module}/${r.action}` === action);
const sent = (action) => of(action).map((r) => Object.fromEntries(r.params));

function inOrder(order) {
  let at = -1;
  for (const [n, entry] of order.entries()) {
    const [action, keys = {}] = typeof entry === 'string' ? [entry] : entry;
    const i = requests.findIndex((r, j) => j > at && actions[j] === action &&
                                           Object.entries(keys).every(([k, v]) => param(r, k) === v));
    if (i < 0) {
      const what = Object.keys(keys).length ? `${action} ${JSON.stringify(keys)}` : action;
      const previous = n > 0 ? (typeof order[n - 1] === 'string' ? order[n - 1] : order[n - 1][0]) : 'the start';
      problem(`no ${what} after ${previous}`);
      return false;
    }
    at = i;
  }
  return true;
}

function done() {
  for (const r of requests) if (!r.signOk) problem(`unsigned ${r.module}/${r.action}`);
  if (!ok) console.log(`requests: ${actions.join(' ')}`);
  process.exit(ok ? 0 : 1);
}

module.exports = {
  requests, actions, world, before, me: player(world), was: player(before),
  read, fixture, param, of, sent, inOrder, check, problem, done,
};
