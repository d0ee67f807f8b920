#!/usr/bin/env node
// What two clients of one real-time match put on the wire, as the servers received it:
//   - the PvP server's move log ("uid<TAB>move" per line): each of the two players sent its
//     battle finish ("bf") and its answer to the other's ("bfb"), once each;
//   - the game server's requests: pvp/pk and pvp/pkAfter once per player, each with the token
//     and the user id its login gave (the game server's accounts hand out "session-<id>"), and
//     every form body read by the stock form parser into its "vxsecret" field; every request
//     of the game names the chosen server (a domainId), the static-data check (check/server)
//     came before each login, and each pvp/pkAfter carries the static data's digest (db_md5).
//   node check_wire.js MOVES_LOG REQUESTS_JSON   prints "wire: ..." and exits 1 on a fault
'use strict';
const fs = require('fs');

const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

const sent = {};
for (const line of fs.readFileSync(process.argv[2], 'utf8').split('\n')) {
  const tab = line.indexOf('\t');
  if (tab <= 0) continue;
  const uid = line.slice(0, tab), move = line.slice(tab + 1);
  const type = (/^MT:([^,]*),/.exec(move) || [])[1];
  sent[uid] = sent[uid] || { bf: 0, bfb: 0 };
  if (type === 'bf' || type === 'bfb') sent[uid][type] += 1;
}
const players = Object.keys(sent);
check(players.length === 2, `moves of ${players.length} players, not 2: ${players.join(' ')}`);
for (const uid of players) {
  check(sent[uid].bf === 1, `player ${uid} sent ${sent[uid].bf} bf`);
  check(sent[uid].bfb === 1, `player ${uid} sent ${sent[uid].bfb} bfb`);
}

const requests = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
const param = (r, key) => (r.params.find((p) => p[0] === key) || [])[1];
for (const r of requests) {
  check(!r.error, `${r.module}/${r.action} refused: ${r.error}`);
  if (r.contentType === 'application/x-www-form-urlencoded')
    check(r.enciphered && r.fields.includes('vxsecret'), `${r.module}/${r.action}: the form parser read ${JSON.stringify(r.fields)}`);
}
const game = requests.filter((r) => r.module);
const domainless = game.filter((r) => !param(r, 'domainId'));
check(domainless.length === 0,
      `${domainless.length} of ${game.length} requests without a server: ${domainless.map((r) => `${r.module}/${r.action}`).join(' ')}`);
const checks = game.filter((r) => r.module === 'check' && r.action === 'server').length;
const logins = game.filter((r) => r.module === 'user' && r.action === 'login').length;
check(checks >= 2 && logins >= 2, `${checks} static-data checks and ${logins} logins, not two of each`);
const firstLogin = game.findIndex((r) => r.module === 'user' && r.action === 'login');
const firstCheck = game.findIndex((r) => r.module === 'check' && r.action === 'server');
check(firstCheck >= 0 && firstCheck < firstLogin, 'a login before the static-data check');
for (const r of game.filter((x) => x.module === 'pvp' && x.action === 'pkAfter'))
  check(/^[0-9a-f]{32}$/.test(param(r, 'db_md5') || ''), `pvp/pkAfter of user ${param(r, 'userId')} without the static data's digest`);
for (const action of ['pk', 'pkAfter']) {
  const sends = requests.filter((r) => r.module === 'pvp' && r.action === action);
  const users = sends.map((r) => param(r, 'userId'));
  check(sends.length === 2 && new Set(users).size === 2, `pvp/${action} of users ${JSON.stringify(users)}`);
  for (const r of sends) {
    const uid = param(r, 'userId');
    check(r.signOk && +uid >= 1 && players.includes(uid), `pvp/${action} of user ${uid}, not a player of the match`);
    check(param(r, 'token') === `session-${uid}`, `pvp/${action} of user ${uid} with token "${param(r, 'token')}"`);
  }
}

if (failures.length) {
  failures.forEach((f) => console.log('FAIL: ' + f));
  process.exit(1);
}
console.log(`wire: both players' bf and bfb received; pk and pkAfter of users ${players.join(' and ')} with their tokens`);
