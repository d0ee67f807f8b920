'use strict';
// The world refuses as a real server does: what a player cannot pay, claims made twice, cards it
// does not hold; and what it answers keeps the client's shapes.
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const fs = require('fs');
const { createWorld } = require('../world');
const staticData = require('../static-data');

const fixtures = path.join(__dirname, '..', 'fixtures');
const tables = staticData.load(path.join(__dirname, '..', '..', '..', '..', 'data', 'static_data.sql'));
function fixture(name) {
  try { return JSON.parse(fs.readFileSync(path.join(fixtures, name + '.json'), 'utf8')); } catch (e) { return null; }
}
function makeWorld(extra) {
  let clock = 1700000000;
  const w = createWorld(Object.assign({ fixture, tables, energy: 30, now: () => clock }, extra));
  const call = (action, uid, q, body) => (w.handlers[action] || w.corpsHandlers(() => '301')[action])(uid, q || {}, body);
  return { w, call, tick: (s) => { clock += s; } };
}

test('what the player cannot pay is refused with the code of what is short, and nothing changes', () => {
  // [action, query, the holdings the player has, errcode]
  const cases = [
    ['mall/buy', { ProductID: '1' }, { coins: 100 }, '130010'],
    ['mall/buy', { ProductID: '2' }, { cash: 10 }, '130011'],
    ['mall/RefreshMall', {}, { cash: 5 }, '130011'],
    ['corps/buy', { ProductID: '1' }, { corpsCoins: 10 }, '130013'],
    ['corps/RefreshMall', {}, { cash: 0 }, '130011'],
    ['niudan/gold', {}, { coins: 9999 }, '130010'],
    ['niudan/yuanbao', { free: '0' }, { cash: 279 }, '130011'],
    ['niudan/auto', { free: '0' }, { cash: 2519 }, '130011'],
    ['auction/buy', { auctionID: '611' }, { coins: 100 }, '130010'],
    ['auction/sell', { ItemID: '-1', ID: '1', ItemType: '4', Count: '6', Price: '100' }, {}, '130014'],
    ['auction/sell', { ItemID: '-1', ID: '1', ItemType: '4', Count: '1', Price: '1000' }, { coins: 49 }, '130010'],
    ['recipe/production', { recipe_id: '1' }, { coins: 0 }, '130010'],
    // Card 5200 is a level-8 hero of rarity 1 (400 coins a training).
    ['card/upgrade', { cardId: '5200', gemId: '-1' }, { coins: 399 }, '120005'],
    ['card/upgrade', { cardId: '5200', gemId: '7' }, {}, '120005'],
    ['card/sf', { type: '4', mid: '1', num: '6' }, {}, '130014'],
    ['corps/packagepush', { GridIndex: '2', ID: '-1', ItemID: '1', ItemType: '4', Count: '9' }, {}, '130014'],
    ['userhead/buyHead', { headId: '11' }, { cash: 0 }, '130011'],
    ['vip/BuyVipGift', { giftId: '101' }, { cash: 0 }, '130011'],
    ['vip/buyenergy', {}, { cash: 79 }, '130011'],
  ];
  for (const [action, q, holdings, code] of cases) {
    const { w, call } = makeWorld({ vipDiamond: 60 });
    // The shops and the depot are set up at their first sight, which is no change.
    for (const look of ['mall/index', 'corps/mall', 'corps/packageindex']) call(look, '1001');
    Object.assign(w.player('1001'), holdings);
    w.player('1001').cards.push({ id: '5200', cid: '1108', level: '8', skill: '1', status: '0', group_id: '0' });
    const before = JSON.stringify(w.save());
    const reply = call(action, '1001', q);
    assert.strictEqual(reply.errcode, code, `${action} ${JSON.stringify(q)}: ${JSON.stringify(reply)}`);
    assert.strictEqual(reply.optcode, 'false');
    assert.strictEqual(JSON.stringify(w.save()), before, `${action} changed nothing`);
  }
});

test('a paid coin draw and a ten-draw charge the gacha prices; free draws once a day', () => {
  const { w, call, tick } = makeWorld();
  const p = w.player('1001');
  Object.assign(p, { coins: 25000, cash: 3000 });
  assert.strictEqual(call('niudan/gold', '1001').optcode, 'true');
  assert.strictEqual(call('niudan/auto', '1001', { free: '0' }).data.card_list.length, 10);
  assert.deepStrictEqual([p.coins, p.cash], [15000, 480]);
  assert.strictEqual(call('niudan/yuanbao', '1001', { free: '0' }).optcode, 'true');
  assert.strictEqual(p.cash, 200);

  // niudan/check's "niudan_times" free draws, and one free gem draw and ten-draw, each day.
  const times = Number(fixture('niudan.check').data.niudan_times);
  for (let i = 0; i < times; i++) assert.strictEqual(call('niudan/free', '1001').optcode, 'true');
  assert.strictEqual(call('niudan/free', '1001').errcode, '130015');
  for (const action of ['niudan/yuanbao', 'niudan/auto']) {
    assert.strictEqual(call(action, '1001', { free: '1' }).optcode, 'true', action);
    assert.strictEqual(call(action, '1001', { free: '1' }).errcode, '130015', action);
  }
  assert.deepStrictEqual([p.coins, p.cash], [15000, 200], 'free draws cost nothing');
  tick(86400);
  assert.strictEqual(call('niudan/free', '1001').optcode, 'true', 'a new day');
});

test('purchase limits, energy purchases and once-only claims are refused the second time', () => {
  const { w, call } = makeWorld();
  const p = w.player('1001');
  Object.assign(p, { coins: 100000, cash: 100000 });
  // Product 3 may be bought once, product 1 five times.
  assert.strictEqual(call('mall/buy', '1001', { ProductID: '3' }).optcode, 'true');
  assert.strictEqual(call('mall/buy', '1001', { ProductID: '3' }).errcode, '130002');
  for (let i = 0; i < 5; i++) assert.strictEqual(call('mall/buy', '1001', { ProductID: '1' }).optcode, 'true');
  assert.strictEqual(call('mall/buy', '1001', { ProductID: '1' }).errcode, '130002');
  assert.strictEqual(p.coins, 100000 - 5 * 2000);

  // VIP 0 buys energy once a day: 80 gems for "energy_max" (100).
  const energy = p.energy, cash = p.cash;
  assert.deepStrictEqual(call('vip/buyenergy', '1001').data, { energy: String(energy + 100), diamond: String(cash - 80) });
  assert.strictEqual(call('vip/buyenergy', '1001').errcode, '130002');
  // VIP 2 (300 gems bought) three times, at 80, 160 and 240 gems.
  const vip = makeWorld({ vipDiamond: 300 });
  vip.w.player('1001').cash = 480;
  for (let i = 0; i < 3; i++) assert.strictEqual(vip.call('vip/buyenergy', '1001').optcode, 'true');
  assert.strictEqual(vip.call('vip/buyenergy', '1001').errcode, '130002');
  assert.strictEqual(vip.w.player('1001').cash, 0);

  assert.strictEqual(call('vip/BuyVipGift', '1001', { giftId: '101' }).errcode, '160610', 'a VIP 1 gift for VIP 0');
  assert.strictEqual(vip.call('vip/BuyVipGift', '1001', { giftId: '101' }).errcode, '130011');
  vip.w.player('1001').cash = 60;
  assert.strictEqual(vip.call('vip/BuyVipGift', '1001', { giftId: '101' }).optcode, 'true');
  assert.strictEqual(vip.call('vip/BuyVipGift', '1001', { giftId: '101' }).errcode, '120030');
});

test('an auction buy without the coins leaves the listing on sale and the coins as they were', () => {
  const { w, call } = makeWorld();
  const p = w.player('1001');
  p.coins = 100;
  assert.strictEqual(call('auction/buy', '1001', { auctionID: '611' }).errcode, '130010');
  assert.strictEqual(p.coins, 100);
  p.coins = 450;
  assert.strictEqual(call('auction/buy', '1001', { auctionID: '611' }).optcode, 'true', 'still on sale');
  assert.strictEqual(p.coins, 0);
});

test('a card or item the player does not hold is not sold, listed, equipped, fed or sent', () => {
  const cases = [
    ['index/sell', { item_caty: '15', item_id: '7777', item_num: '1' }, '120001'],
    ['index/sell', { item_caty: '3', item_id: '1', item_num: '2' }, '130014'],
    ['auction/sell', { ItemID: '7777', ID: '1001', ItemType: '15', Count: '1', Price: '500' }, '120001'],
    ['runes/equipreplace', { hero_id: '5002', equip_id: '7777' }, '120001'],
    ['runes/weaponReplace', { hero_id: '7777', weapon_id: '9001' }, '120001'],
    ['card/upgrade', { cardId: '7777', gemId: '-1' }, '120001'],
    ['card/starthero', { cardId: '7777', cards: '' }, '120001'],
    ['card/starthero', { cardId: '5001', cards: '7777' }, '120001'],
    ['card/uplevel', { cardId: '7777' }, '120001'],
    ['recipe/finishproduction', { id: '7777' }, '10004'],
    ['group/set', { level: '1', cards: '5001,7777,0,0,0' }, '120001'],
    ['casino/GetResult', { card_id: '7777' }, '120001'],
    ['corps/packagepush', { GridIndex: '3', ID: '7777', ItemID: '1001', ItemType: '15', Count: '1' }, '120001'],
  ];
  for (const [action, q, code] of cases) {
    const { w, call } = makeWorld();
    call('corps/packageindex', '1001');
    Object.assign(w.player('1001'), { coins: 100000, cash: 100000 });
    const before = JSON.stringify(w.save());
    assert.strictEqual(call(action, '1001', q).errcode, code, `${action} ${JSON.stringify(q)}`);
    assert.strictEqual(JSON.stringify(w.save()), before, `${action} changed nothing`);
  }
});

test('a hero of a group is not sold, listed, fed or given to the corps depot', () => {
  // Card 5002 stands in group 1; 5001 is the journey's card.
  const cases = [
    ['index/sell', { item_caty: '15', item_id: '5002', item_num: '1' }],
    ['auction/sell', { ItemID: '5002', ID: '1002', ItemType: '15', Count: '1', Price: '500' }],
    ['card/starthero', { cardId: '5001', cards: '5002' }],
    ['corps/packagepush', { GridIndex: '3', ID: '5002', ItemID: '1002', ItemType: '15', Count: '1' }],
  ];
  for (const [action, q] of cases) {
    const { w, call } = makeWorld();
    call('corps/packageindex', '1001');
    w.player('1001');
    const before = JSON.stringify(w.save());
    assert.strictEqual(call(action, '1001', q).errcode, '10002', action);
    assert.strictEqual(JSON.stringify(w.save()), before, `${action} changed nothing`);
  }
});

test('tasks, sign-in days and wild tasks are claimed once, in turn, and only those the world knows', () => {
  const { w, call } = makeWorld();
  // [action, query, errcode of each call in turn]
  const cases = [
    ['task/taskreward', { TaskID: '424242' }, ['10004']],
    // The fixture's wild tasks: 2301 finished, 2302 one step of five; boss task 2501 finished.
    ['task/WildReward', { TaskID: '2301', dungeon_id: '5' }, ['0', '120030']],
    ['task/WildReward', { TaskID: '2301', dungeon_id: '6' }, ['0'], 'another dungeon\'s task'],
    ['task/WildReward', { TaskID: '2302', dungeon_id: '5' }, ['120031']],
    ['task/WildReward', { TaskID: '9999', dungeon_id: '5' }, ['10004']],
    ['task/wildBossReward', { TaskID: '2501', dungeon_id: '5' }, ['0', '120030']],
    ['task/wildBossReward', { TaskID: '2502', dungeon_id: '5' }, ['120031']],
  ];
  for (const [action, q, codes, label] of cases) {
    assert.deepStrictEqual(codes.map(() => call(action, '1001', q).errcode), codes, label || `${action} ${JSON.stringify(q)}`);
  }
  // 2301 pays 300 coins twice (in two dungeons), 2501 800 coins.
  assert.strictEqual(w.player('1001').coins, 1000 + 300 + 300 + 800);
  assert.deepStrictEqual(call('task/wild', '1001', { dungeon_id: '5' }).data.map((t) => t.TaskID), ['2302']);
  assert.deepStrictEqual(call('boss/current', '1001', { dungeon_id: '5' }).data.taskList.map((t) => t.TaskID), ['2502']);

  // The fixture's player has signed two days: the third (5003) is today's, no other.
  const p = w.player('1001');
  for (const [taskId, code] of [['424242', '10004'], ['5001', '120040'], ['5004', '10002'], ['5003', '0'], ['5004', '120040']]) {
    assert.strictEqual(call('signin/doit', '1001', { taskId }).errcode, code, `day ${taskId}`);
  }
  assert.deepStrictEqual([p.signin.number, p.cash], [3, 70]);

  // The second day's reward is a ten-draw (5002): the gacha's ten-draw with its task id signs it
  // for nothing; signin/doit does not.
  const second = makeWorld();
  const q = second.w.player('1001');
  Object.assign(q.signin, { number: 1, reward: 1 });
  assert.strictEqual(second.call('signin/doit', '1001', { taskId: '5002' }).errcode, '10002');
  const cards = q.cards.length;
  assert.strictEqual(second.call('niudan/auto', '1001', { free: '0', taskId: '5002' }).data.card_list.length, 10);
  assert.deepStrictEqual([q.cash, q.cards.length - cards, q.signin.number, q.signin.reward], [50, 10, 2, 0]);
  assert.strictEqual(second.call('niudan/auto', '1001', { free: '0', taskId: '5002' }).errcode, '130011', 'a paid draw now');
});

test('mail and event card rewards answer the card id the world gave and the static id', () => {
  const { w, call } = makeWorld();
  const mail = w.sendMail('1001', { title: 'Hero', content: 'Yours', reward: [{ type: 15, id: 1117, num: 1 }, { type: 11, num: 200 }] });
  const reply = call('email/receiveUserEmail', '1001', { type: '1', emailId: mail.emailId }).data;
  assert.deepStrictEqual(reply, [{ type: '15', id: '10001', card_id: '1117', num: '1', level: '1', skill: '1' },
    { type: '11', id: '0', card_id: '0', num: '200', level: '1', skill: '1' }]);
  assert.strictEqual(w.player('1001').cards.find((c) => c.id === '10001').cid, '1117');

  const goal = w.player('1001').events.welcome.goals[0];
  goal.taskReward = [{ type: '24', id: '201', num: '2' }];
  const gift = call('gift/receiveGiftTask', '1001', { giftId: goal.TaskID }).data;
  assert.deepStrictEqual(gift.map((r) => [r.type, r.id, r.card_id, r.num]), [['24', '10002', '201', '1'], ['24', '10003', '201', '1']]);
  assert.deepStrictEqual(w.player('1001').equip.slice(-2), [['10002', '201', '0'], ['10003', '201', '0']]);
});

test('holdings stay within a 32-bit int', () => {
  const { w, call } = makeWorld();
  const p = w.player('1001');
  p.coins = 2147483000;
  const mail = w.sendMail('1001', { reward: [{ type: 11, num: 5000 }, { type: 4, id: 1, num: 2147483647 }] });
  assert.strictEqual(call('email/receiveUserEmail', '1001', { type: '1', emailId: mail.emailId }).optcode, 'true');
  assert.strictEqual(p.coins, 2147483647);
  assert.strictEqual(p.stacks[4][1], 2147483647);
  assert.strictEqual(call('auction/sell', '1001', { ItemID: '-1', ID: '1', ItemType: '4', Count: '1', Price: '2147483648' }).errcode,
                     '10002', 'a price past a 32-bit int');
  // Scores and levels sent or set stay within an int too, and none below zero.
  for (const [score, kept] of [['99999999999', 2147483647], ['-40', 0]]) {
    call('card/SetFightScore', '1001', { fight_score: score });
    assert.strictEqual(p.fightScore, kept, score);
  }
  w.setCards('1001', [{ id: '5002', level: 1e12, skill: 1e12 }]);
  assert.deepStrictEqual([p.cards[1].level, p.cards[1].skill], ['120', '2147483647']);
});

test('with a rule off the world is as kind as before', () => {
  const { w, call } = makeWorld({ rules: { funds: false, drawPrices: false, heldOnly: false, filterListings: false } });
  const p = w.player('1001');
  Object.assign(p, { coins: 100, cash: 0 });
  assert.strictEqual(call('mall/buy', '1001', { ProductID: '1' }).optcode, 'true', 'charged down to zero');
  assert.strictEqual(p.coins, 0);
  assert.strictEqual(call('niudan/gold', '1001').optcode, 'true');
  assert.strictEqual(call('niudan/free', '1001').optcode, 'true');
  assert.strictEqual(call('niudan/free', '1001').optcode, 'true');
  assert.deepStrictEqual(call('card/upgrade', '1001', { cardId: '7777' }), fixture('card.upgrade'));
  assert.strictEqual(call('group/set', '1001', { level: '1', cards: '6,2,0' }).optcode, 'true', 'cards the world does not know');
  assert.deepStrictEqual(call('group/get', '1001').groups.find((g) => g.id === '1').list, ['6', '2', '0']);
  assert.deepStrictEqual(call('auction/search', '1001', { ItemType: '24', KeyWord: 'Helm' }).data.map((l) => l.auctionID).sort(),
                         ['611', '612', '613'], 'the fixture\'s listings, whatever the filter');
  // Tasks, days and wild tasks the world does not know answer their fixtures.
  assert.strictEqual(call('task/taskreward', '1001', { TaskID: '424242' }).optcode, 'true');
  assert.strictEqual(call('signin/doit', '1001', { taskId: '424242' }).optcode, 'true');
  assert.deepStrictEqual(call('task/WildReward', '1001', { TaskID: '9999' }), fixture('task.WildReward'));
});

// The sample tables with a star-up's price (level 20) and pieces of all six parts (details 9601-9606).
function starTables() {
  const t = Object.assign({}, tables);
  const add = (name, rows) => { t[name] = { ...(tables[name] || {}), rows: ((tables[name] || {}).rows || []).concat(rows) }; };
  add('TrainingCardData', [{ card_level: 20, type: 0, rarity: 1, cost_coin: 900, cost_time: 0, cost_dust: 40 }]);
  add('EquipTypeData', [1, 2, 3, 4, 5, 6].map((part) => ({ id: 990 + part, part, rarity: 1 })));
  add('EquipDetailData', [1, 2, 3, 4, 5, 6].map((part) => ({ id: 9600 + part, equip_type_id: 990 + part })));
  return t;
}

test('a training charges what the client shows: level costs less the gem, and the gem', () => {
  // [card level, gem, coins and dust charged, levels and skill levels gained, rarity up]
  const cases = [
    [8, -1, [400, 0], ['1', '0', '0']],
    [1, 1, [0, 10], ['1', '0', '0']], // the coin gem takes 200 off 100 coins, not below 0
    [2, 2, [150, 0], ['1', '0', '0']], // the dust gem takes 30 off 15 dust
    [2, 4, [150, 15], ['1', '1', '0']], // a skill gem raises the skill too
    [20, 4, [0, 0], ['0', '1', '0']], // at the end of a star a skill gem raises the skill alone, for nothing
    // The rarity gem costs the next rarity's costs (rarity 3 for a hero of rarity 2) times L x 0.992^(L - 1).
    [2, 6, [Math.trunc(3000 * Math.fround(2 * 0.992)), Math.trunc(500 * Math.fround(2 * 0.992))], ['0', '0', '1']],
  ];
  for (const [level, gem, [coins, dust], gains] of cases) {
    const { w, call } = makeWorld({ tables: starTables() });
    const p = w.player('1001');
    Object.assign(p, { coins: 10000, dust: 1000 });
    if (gem > 0) p.stacks[2] = { [gem]: 1 };
    // Hero 1005 is of rarity 2.
    p.cards.push({ id: '5200', cid: '1005', level: String(level), skill: '1', status: '0', group_id: '0' });
    const reply = call('card/upgrade', '1001', { cardId: '5200', gemId: String(gem) });
    const label = `level ${level} gem ${gem}`;
    assert.deepStrictEqual([reply.data.card_level, reply.data.skill_level, reply.data.rarity_up], gains, label);
    assert.deepStrictEqual([10000 - p.coins, 1000 - p.dust], [coins, dust], label);
    if (gem > 0) assert.strictEqual(p.stacks[2][gem], undefined, `${label}: the gem is used up`);
  }
});

test('a star-up needs six pieces worn, charges its price and binds them', () => {
  const { w, call } = makeWorld({ tables: starTables() });
  const p = w.player('1001');
  Object.assign(p, { coins: 1000, dust: 100 });
  const card = { id: '5200', cid: '1108', level: '20', skill: '1', status: '0', group_id: '0',
                 equip: { 8101: '9601', 8102: '9602', 8103: '9603', 8104: '9604', 8105: '9605' } };
  p.cards.push(card);
  const up = () => call('card/upgrade', '1001', { cardId: '5200', gemId: '-1' });
  let before = JSON.stringify(w.save());
  assert.strictEqual(up().errcode, '120006', 'five pieces');
  assert.strictEqual(JSON.stringify(w.save()), before);
  card.equip[8106] = '9606';
  p.coins = 899;
  before = JSON.stringify(w.save());
  assert.strictEqual(up().errcode, '120005', 'the coins short');
  assert.strictEqual(JSON.stringify(w.save()), before);
  p.coins = 1000;
  assert.strictEqual(up().data.card_level, '1');
  assert.deepStrictEqual([p.coins, p.dust, card.level], [100, 60, '21']);
  assert.deepStrictEqual([Object.keys(card.equip).length, Object.keys(card.bind_equip).length], [0, 6]);
});

test('a batch sale sells every entry or, with one refused, none', () => {
  const { w, call } = makeWorld();
  const p = w.player('1001');
  p.cards.push({ id: '5200', cid: '1005', level: '1', skill: '1', status: '0', group_id: '0' });
  const sell = (list) => call('index/sellall', '1001', {}, JSON.stringify(list) + '\0');
  const material = { item_caty: 4, item_id: 1, item_num: 2 };
  // [entries, errcode] of refused batches: a hero of a group, more than held, a card not held, no JSON
  for (const [list, code] of [[[material, { item_caty: 15, item_id: 5002, item_num: 1 }], '10002'],
                              [[material, { item_caty: 4, item_id: 1, item_num: 9 }], '130014'],
                              [[{ item_caty: 15, item_id: 7777, item_num: 1 }], '120001']]) {
    const before = JSON.stringify(w.save());
    assert.strictEqual(sell(list).errcode, code, JSON.stringify(list));
    assert.strictEqual(JSON.stringify(w.save()), before, 'nothing sold');
  }
  assert.strictEqual(call('index/sellall', '1001', {}, '<html>').errcode, '10002');
  const coins = p.coins;
  const earned = Number(sell([material, { item_caty: 15, item_id: 5200, item_num: 1 }, { item_caty: 24, item_id: 8001, item_num: 1 }]).data);
  assert.ok(earned > 0);
  assert.strictEqual(p.coins, coins + earned);
  assert.deepStrictEqual([p.stacks[4][1], p.cards.some((c) => c.id === '5200'), p.equip.length], [3, false, 0]);
});

test('a claimed energy task (kind 14) fills the energy by "energy_max", as the client credits it', () => {
  const { w, call } = makeWorld();
  call('task/DayTask', '1001');
  w.setTasks('1001', { 3001: { step: 1, total: 1, claimed: false } });
  const before = w.player('1001').energy;
  assert.strictEqual(call('task/taskreward', '1001', { TaskID: '3001' }).optcode, 'true');
  assert.strictEqual(w.player('1001').energy, before + 100);
});
