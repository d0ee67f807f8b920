'use strict';
// The checks of the arena tours on what the game server received and on its world afterwards
// (GET /__control/world), one set per tour:
//   node arena_check.js GAME_PORT REQUESTS_FILE card_packs|ranked_arena|records [DIR]
// The ranked arena's writes each player's standing into DIR/standing.txt, one line a player:
// nickname, rank score, place (0: unranked).
const fs = require('fs');
const http = require('http');

const [port, requestsFile, tour, dir] = process.argv.slice(2);
const seen = JSON.parse(fs.readFileSync(requestsFile, 'utf8')).filter((r) => r.module);
const actions = seen.map((r) => `${r.module}/${r.action}`);
const param = (r, key) => (r.params.find((p) => p[0] === key) || [])[1];
const of = (action) => seen.filter((r) => `${r.module}/${r.action}` === action);
let ok = true;
const problem = (text) => { console.log(text); ok = false; };

// The actions in this order, each after the one before.
function inOrder(order) {
  let at = -1;
  for (const a of order) {
    const i = actions.indexOf(a, at + 1);
    if (i < 0) return problem(`no ${a} after ${order[order.indexOf(a) - 1] || 'the start'} (${actions.join(' ')})`);
    at = i;
  }
  return undefined;
}

const checks = {
  card_packs(world) {
    inOrder(['pvp/index', 'pvp/restcards', 'pvp/setgroups', 'pvp/setgroups']);
    const sent = of('pvp/setgroups').map((r) => String(param(r, 'cards') || '').split(','));
    if (sent.map((s) => s.length).join() !== '20,15') problem(`setgroups sent ${sent.map((s) => s.length)} cards`);
    const me = world.players['1001'] || {};
    const kept = ((me.arena || {}).pvpGroup) || [];
    if (kept.join() !== (sent[1] || []).join()) problem(`the world keeps ${kept} for the list ${sent[1]}`);
    const dealt = JSON.parse(fs.readFileSync(`${__dirname}/../peers/game-server/fixtures/pvp.restcards.json`, 'utf8')).data.cards;
    if (kept.slice(0, 5).join() !== dealt.slice(0, 5).join()) problem('the deal\'s five sure cards are not first');
    if (me.cash !== 0) problem(`the reset left ${me.cash} of the player's 50 gems`);
  },

  records(world) {
    inOrder(['pvp/index', 'pvp/replay', 'pvp/zan', 'pvp/GetReplay', 'pvp/index', 'pvp/replay']);
    const ids = ['pvp/zan', 'pvp/GetReplay'].map((a) => of(a).map((r) => param(r, 'record_id')).join());
    if (ids.join(' ') !== '501 501') problem(`liked ${ids[0]}, fetched ${ids[1]}: not the first record, 501`);
    const first = (world.battleRecords || []).find((r) => r.id === '501') || {};
    if (first.like_num !== '13' || (first.likers || []).join() !== '1001') {
      problem(`the world counts ${first.like_num} likes of 501, by ${first.likers}`);
    }
  },

  ranked_arena(world) {
    const players = { 1001: 'Ayla', 1002: 'Brand' };
    const reports = of('rank/pkAfter');
    for (const uid of Object.keys(players)) {
      const mine = (action) => of(action).filter((r) => param(r, 'userId') === uid);
      if (mine('rank/index').length !== 2) problem(`${players[uid]}: ${mine('rank/index').length} ranked index requests`);
      if (mine('rank/pkAfter').length !== 1) problem(`${players[uid]}: ${mine('rank/pkAfter').length} ranked reports`);
    }
    const truth = (v) => v === '1' || v === 'true';
    const won = reports.filter((r) => truth(param(r, 'is_win')) && !truth(param(r, 'double_lose'))).map((r) => param(r, 'userId'));
    if (won.length > 1) problem(`both players won: ${won}`);
    const boards = new Set(reports.map((r) => param(r, 'battle_id')));
    if (boards.size !== 1) problem(`the reports name the boards ${[...boards]}`);
    const lines = [];
    for (const [uid, name] of Object.entries(players)) {
      const score = (world.players[uid] || {}).rankScore;
      const expected = won.includes(uid) ? 30 : 0;
      if (score !== expected) problem(`${name}: rank score ${score}, not ${expected}`);
      lines.push(`${name} ${score} ${score > 0 ? 1 : 0}`);
    }
    const kept = (world.battleRecords || []).filter((r) => boards.has(r.board));
    if (kept.length !== 1 || !/(?:^|,)boc:\d+/.test(kept[0].record)) problem(`${kept.length} records of the match kept`);
    if (dir) fs.writeFileSync(`${dir}/standing.txt`, lines.join('\n') + '\n');
  },
};

http.get(`http://127.0.0.1:${port}/__control/world`, (res) => {
  let body = '';
  res.on('data', (c) => { body += c; });
  res.on('end', () => {
    checks[tour](JSON.parse(body));
    for (const r of seen) if (!r.signOk) problem(`unsigned ${r.module}/${r.action}`);
    process.exit(ok ? 0 : 1);
  });
}).on('error', (e) => { console.log(`no world: ${e.message}`); process.exit(1); });
