'use strict';
// The arenas of the world without HTTP: ranked standings, the card draft, the shared records.
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const fs = require('fs');
const { createWorld } = require('../world');
const { arenaHandlers, RANK_WIN, RANK_LOSS } = require('../arena');
const staticData = require('../static-data');

const fixtures = path.join(__dirname, '..', 'fixtures');
const tables = staticData.load(path.join(__dirname, '..', '..', '..', '..', 'data', 'static_data.sql'));
function fixture(name) {
  try { return JSON.parse(fs.readFileSync(path.join(fixtures, name + '.json'), 'utf8')); } catch (e) { return null; }
}
function makeArena() {
  const w = createWorld({ fixture, tables, energy: 30, now: () => 1700000000 });
  const h = arenaHandlers(w, fixture, () => 1700000000);
  return { w, call: (action, uid, q) => h[action](uid, q || {}) };
}

test('a fresh player and a fresh world are answered as the fixtures say', () => {
  const { call } = makeArena();
  assert.deepStrictEqual(call('pvp/index', '1001').data, fixture('pvp.index').data);
  assert.deepStrictEqual(call('pvp/restcards', '1001').data, fixture('pvp.restcards').data);
  const listed = call('pvp/replay', '1001').data;
  assert.deepStrictEqual(listed, fixture('pvp.replay').data);
  assert.deepStrictEqual(call('pvp/GetReplay', '1001', { record_id: '501' }).data, fixture('pvp.GetReplay').data);
  assert.strictEqual(call('pvp/GetReplay', '1001', { record_id: '999' }).optcode, 'false', 'an unknown record');
});

test('a ranked match moves both standings and keeps one record of the board', () => {
  const { call, w } = makeArena();
  assert.strictEqual(call('rank/index', '1001').data.total, '0', 'unranked before a match');
  const report = { mubiao_id: '1002', double_lose: '0', battle_id: 'b1', dungeon_id: '19', battleRecord: 'lp:0,boc:0,' };
  assert.strictEqual(call('rank/pkAfter', '1001', { ...report, is_win: '1' }).data.myScore, String(RANK_WIN));
  assert.strictEqual(call('rank/pkAfter', '1002', { ...report, mubiao_id: '1001', is_win: '0' }).data.myScore, '0',
                     'a loss never goes below 0');
  assert.strictEqual(w.player('1001').rankScore, RANK_WIN);
  const index = call('rank/index', '1001').data;
  assert.deepStrictEqual([index.score, index.total], [String(RANK_WIN), '1']);
  assert.deepStrictEqual(index.rankRewardInfo, fixture('rank.index').data.rankRewardInfo);
  call('rank/pkAfter', '1001', { ...report, battle_id: 'b2', is_win: '0' });
  assert.strictEqual(w.player('1001').rankScore, RANK_WIN - RANK_LOSS);
  const records = call('pvp/replay', '1001').data.battle_records;
  assert.strictEqual(records.length, 4, 'the two fixture records and one for each board');
  assert.deepStrictEqual([records[2].first_id, records[2].second_id, records[2].result], ['1001', '1002', '1']);
  assert.strictEqual(call('pvp/GetReplay', '1003', { record_id: records[2].id }).data.record, 'lp:0,boc:0,');
});

test('the card draft keeps the list the player sends, and resets cost more each time', () => {
  const { call, w } = makeArena();
  w.player('1001').cash = 200;
  const first = call('pvp/restcards', '1001').data;
  assert.strictEqual(first.cards.length, 25);
  assert.strictEqual(w.player('1001').cash, 200 - Number(fixture('pvp.index').data.cardsPrice));
  assert.strictEqual(call('pvp/index', '1001').data.cardsPrice, first.nextCardsProce);
  assert.strictEqual(Number(call('pvp/restcards', '1001').data.nextCardsProce), Number(first.nextCardsProce) + 30);
  assert.strictEqual(call('pvp/restcards', '1001').errcode, '130011', 'a reset the gems left do not pay');
  assert.strictEqual(w.player('1001').cash, 200 - 50 - 80);
  call('pvp/setgroups', '1001', { cards: '1001,1002,1003' });
  assert.deepStrictEqual(call('pvp/index', '1001').data.pvp_group, ['1001', '1002', '1003']);
  assert.deepStrictEqual(call('pvp/index', '1002').data.pvp_group, fixture('pvp.index').data.pvp_group, 'per player');
});

test('a like counts once a player, and an uploaded record is listed for everyone', () => {
  const { call } = makeArena();
  const likes = () => call('pvp/replay', '1002').data.battle_records.find((r) => r.id === '501').like_num;
  const before = Number(likes());
  call('pvp/zan', '1001', { record_id: '501' });
  call('pvp/zan', '1001', { record_id: '501' });
  call('pvp/zan', '1002', { record_id: '501' });
  assert.strictEqual(Number(likes()), before + 2);
  assert.strictEqual(call('pvp/zan', '1001', { record_id: '77' }).optcode, 'false');
  assert.strictEqual(call('pvp/save', '1001', { first_player: 'Ayla', second_player: 'Brand', result: '2', battle_record: '' }).optcode,
                     'false', 'a record without its text');
  call('pvp/save', '1001', { first_player: 'Ayla', first_id: '1001', second_player: 'Brand', second_id: '1002', result: '2',
                             battle_record: 'lp:0,boc:0,' });
  const saved = call('pvp/replay', '1003').data.battle_records.pop();
  assert.deepStrictEqual([saved.first_player, saved.second_player, saved.result], ['Ayla', 'Brand', '2']);
});

test('the PvP pass is bought once for its gems, a tier reward claimed once when claimable', () => {
  const { w, call } = makeArena();
  const p = w.player('1001');
  const price = Number(fixture('pvp.index').data.pirce);
  p.cash = price - 1;
  assert.strictEqual(call('pvp/buypvp', '1001').errcode, '130011');
  p.cash = price;
  assert.strictEqual(call('pvp/buypvp', '1001').optcode, 'true');
  assert.deepStrictEqual([p.cash, call('pvp/index', '1001').data.pirce], [0, '0']);
  assert.strictEqual(call('pvp/buypvp', '1001').errcode, '120030', 'a second pass');

  // The fixture's tiers: 3 claimable (20 gems), 4 not reached, 2 claimed.
  const claim = (id) => call('rank/reward', '1001', { reward_id: id }).errcode;
  assert.deepStrictEqual(['3', '3', '4', '2', '9'].map(claim), ['0', '120030', '120031', '120030', '10004']);
  assert.strictEqual(p.cash, 20);
  assert.deepStrictEqual(call('rank/index', '1001').data.rewardInfo, { 2: '2', 3: '2', 4: '0' });
});
