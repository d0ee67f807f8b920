'use strict';
// The world's rules without HTTP: ids, the auction between two players, claims, mail, friends.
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
  const mails = [];
  const w = createWorld(Object.assign({ fixture, tables, energy: 30, now: () => clock, onMail: (uid, m) => mails.push([uid, m]) }, extra));
  return { w, mails, tick: (s) => { clock += s; }, call: (action, uid, q) => w.handlers[action](uid, q || {}) };
}
// Gives a player enough of every currency for what a test buys.
function rich(w, ...uids) {
  for (const uid of uids) Object.assign(w.player(uid), { coins: 1000000, cash: 100000, dust: 100000, corpsCoins: 10000 });
}

test('the sample static data is read', () => {
  assert.ok(staticData.rowsOf(tables, 'Recipe').length > 0);
  assert.strictEqual(staticData.parse("CREATE TABLE T(a INTEGER, b TEXT); INSERT INTO T VALUES (1, 'it''s'), (2, NULL);").T.rows[0].b, "it's");
});

test('a fresh player is answered as the fixtures say', () => {
  const { call, w } = makeWorld({ rules: { firstDungeon: false } });
  assert.deepStrictEqual(call('user/cards', '1001').cards, fixture('user.cards').cards);
  assert.deepStrictEqual(call('group/get', '1001').groups, fixture('group.get').groups);
  assert.deepStrictEqual(call('auction/myauction', '1001').data, fixture('auction.myauction').data);
  assert.deepStrictEqual(call('auction/search', '1001', { ItemType: '0', SortBy: '1', page: '1' }).data, fixture('auction.search').data);
  assert.deepStrictEqual(call('signin/get', '1001').data, fixture('signin.get').data);
  assert.deepStrictEqual(call('friend/FriendList', '1001').data, fixture('friend.FriendList').data);
  assert.deepStrictEqual(call('mall/index', '1001').data, fixture('mall.index').data);
  assert.deepStrictEqual(call('auction/search', '1001', { ItemType: '24', SortBy: '3', page: '1', KeyWord: 'Helm & co' }).data
    .map((l) => l.auctionID).sort(), [], 'the fixture\'s listings sorted out by the filter');
  assert.deepStrictEqual(call('auction/search', '1001', { ItemType: '24', page: '1' }).data.map((l) => l.auctionID), ['613']);
  assert.deepStrictEqual(call('auction/search', '1001', { ItemType: '0', page: '1' }).data.map((l) => l.auctionID).sort(),
                         ['611', '612', '613']);
  assert.deepStrictEqual(w.corpsHandlers(() => '0')['corps/packageindex']('1001').data.Items,
                         fixture('corps.packageindex').data.Items);
  assert.strictEqual(call('group/set', '1001', { level: '1', cards: '5002,5001,0', commander: '1' }).optcode, 'true');
  assert.deepStrictEqual(call('group/get', '1001').groups.find((g) => g.id === '1').list, ['5002', '5001', '0']);
  w.addStacks('1001', { 2: { 20: 3 } });
  assert.deepStrictEqual(call('auction/sell', '1001', { ItemID: '-1', ID: '20', ItemType: '2', Count: '3', Price: '999' }).data,
                         { auctionID: '701', fee: '49' });
  w.player('1001').coins = 1000;
  assert.deepStrictEqual(call('auction/buy', '1001', { auctionID: '611' }).data, fixture('auction.buy').data);
});

test('every new card has an id of its own', () => {
  const { call, w } = makeWorld();
  rich(w, '1001', '1002');
  w.addStacks('1001', { 4: { 1: 10, 2: 10, 3: 10 } });
  w.addStacks('1002', { 4: { 1: 10, 2: 10, 3: 10 } });
  const a = call('recipe/production', '1001', { recipe_id: '1' }).data;
  const b = call('recipe/production', '1001', { recipe_id: '1' }).data;
  const c = call('recipe/production', '1002', { recipe_id: '1' }).data;
  const ids = [a.rid, b.rid, c.rid, ...w.player('1001').cards.map((x) => x.id), ...w.player('1001').equip.map((e) => e[0])];
  assert.strictEqual(new Set(ids).size, ids.length - 2, 'the two crafts sit in the equipment list once each');
  assert.notStrictEqual(a.rid, b.rid);
  assert.strictEqual(a.id, '101');
  assert.strictEqual(a.get_exp, '20');
  assert.strictEqual(call('recipe/production', '1001', {}).errcode, '10002');
  const held = w.player('1001').equip.length;
  assert.strictEqual(call('recipe/production', '1001', { recipe_id: '999' }).errcode, '10004', 'a recipe the world does not know');
  assert.strictEqual(w.player('1001').equip.length, held);
});

test('a training raises the card in the collection', () => {
  const { call } = makeWorld();
  const before = Number(call('user/cards', '1001').cards[0].level);
  assert.strictEqual(call('card/upgrade', '1001', { cardId: '5001', type: '2', gemId: '-1' }).data.card_level, '1');
  assert.strictEqual(Number(call('user/cards', '1001').cards[0].level), before + 1);
  assert.strictEqual(call('card/upgrade', '1001', { cardId: '424242' }).errcode, '120001', 'a card the player does not hold');
});

test('equipment is worn and taken off', () => {
  const { call, w } = makeWorld();
  assert.strictEqual(call('runes/equipreplace', '1001', { hero_id: '5002', equip_id: '8001' }).optcode, 'true');
  assert.deepStrictEqual(w.player('1001').cards[1].equip, { 8001: '101' });
  assert.strictEqual(call('runes/equipreplace', '1001', { hero_id: '5002', equip_id: '8001' }).optcode, 'false', 'not in the bag any more');
  assert.strictEqual(call('runes/putOffEquip', '1001', { hero_id: '5002', equip_id: '8001' }).optcode, 'true');
  assert.deepStrictEqual(w.player('1001').equip.map((e) => e[0]), ['8001']);
  assert.strictEqual(call('runes/putOffEquip', '1001', { hero_id: '5001', equip_id: '8102' }).optcode, 'false', 'bound');
  // Heroes and pieces the player does not hold are refused and change nothing.
  const before = JSON.stringify(w.player('1001'));
  for (const [action, q] of [['runes/equipreplace', { hero_id: '4', equip_id: '9202' }],
    ['runes/weaponReplace', { hero_id: '5002', weapon_id: '9302' }], ['runes/putOffEquip', { hero_id: '5002', equip_id: '9100' }],
    ['runes/PutOffWeapon', { hero_id: '77', weapon_id: '9101' }], ['runes/AutoReplaceEquip', { ucId: '77', new_ueIds: '8001' }]]) {
    assert.strictEqual(call(action, '1001', q).errcode, '120001', action);
  }
  assert.strictEqual(JSON.stringify(w.player('1001')), before);
});

test('a piece put on an occupied part sends the piece worn there back to the bag', () => {
  const { call, w } = makeWorld();
  // Hero 5001 wears 8101 (detail 101, a head piece); 8001 is a head piece too.
  assert.strictEqual(call('runes/equipreplace', '1001', { hero_id: '5001', equip_id: '8001' }).optcode, 'true');
  const hero = w.player('1001').cards[0];
  assert.deepStrictEqual(hero.equip, { 8001: '101' });
  assert.deepStrictEqual(w.player('1001').equip.map((e) => e[0]), ['8101']);
  assert.deepStrictEqual(hero.bind_equip, { 8102: '201' }, 'another part stays on');
  assert.strictEqual(call('runes/weaponReplace', '1001', { hero_id: '5001', weapon_id: '9001' }).optcode, 'true');
  assert.deepStrictEqual(hero.weapon, { 9001: '1' });
  assert.deepStrictEqual(w.player('1001').weapon.map((e) => e[0]), ['9101']);
});

test('the depot sells cards and stacks for the static data\'s prices', () => {
  const { call, w } = makeWorld();
  const p = w.player('1001');
  const cases = [
    // [request, coins earned, what is left]
    [{ item_caty: '24', item_id: '8001', item_num: '1' }, 30, () => !p.equip.some((e) => e[0] === '8001')],
    [{ item_caty: '26', item_id: '9001', item_num: '1' }, 50, () => p.weapon.length === 0],
    [{ item_caty: '4', item_id: '1', item_num: '2' }, null, () => p.stacks[4][1] === 3],
  ];
  for (const [q, coins, left] of cases) {
    const before = p.coins;
    const reply = call('index/sell', '1001', q);
    assert.strictEqual(reply.optcode, 'true', JSON.stringify(q));
    if (coins !== null) assert.strictEqual(reply.data, String(coins), JSON.stringify(q));
    assert.strictEqual(p.coins, before + parseInt(reply.data, 10));
    assert.ok(left(), JSON.stringify(q));
  }
  assert.strictEqual(call('index/sell', '1001', { item_caty: '15', item_id: '5001', item_num: '1' }).optcode, 'false',
                     'a hero of a group is not sold');
  assert.strictEqual(call('index/sell', '1001', { item_caty: '24' }).optcode, 'false');
  // A hero's own equipment returns to the bag with its sale.
  const hero = p.cards.find((c) => c.id === '5002');
  hero.group_id = '0';
  hero.equip = { 8500: '101' };
  assert.strictEqual(call('index/sell', '1001', { item_caty: '15', item_id: '5002', item_num: '1' }).optcode, 'true');
  assert.ok(!p.cards.some((c) => c.id === '5002'));
  assert.ok(p.equip.some((e) => e[0] === '8500'));
  // What the player does not hold is not sold, nor more of a stack than it holds.
  const coins = p.coins;
  assert.strictEqual(call('index/sell', '1001', { item_caty: '24', item_id: '777', item_num: '1' }).errcode, '120001');
  assert.strictEqual(call('index/sell', '1001', { item_caty: '4', item_id: '9', item_num: '1' }).errcode, '130014');
  assert.strictEqual(call('index/sell', '1001', { item_caty: '4', item_id: '1', item_num: '4' }).errcode, '130014');
  assert.strictEqual(p.stacks[4][1], 3);
  assert.strictEqual(p.coins, coins);
});

test('the owned heroes name each hero once, new ones as they join', () => {
  const { call, w } = makeWorld();
  assert.deepStrictEqual(call('index/mycard', '1001').data, ['1001', '1002']);
  w.player('1001').cards.push({ id: '6001', cid: '1002' }, { id: '6002', cid: '1147' });
  assert.deepStrictEqual(call('index/mycard', '1001').data, ['1001', '1002', '1147']);
});

test('an auction between two players: sell, wait, buy, collect, once each', () => {
  const { call, tick, w } = makeWorld();
  w.addStacks('1002', { 2: { 5: 2 } });
  const sold = call('auction/sell', '1002', { ItemID: '-1', ID: '5', ItemType: '2', Count: '2', Price: '400', KeyWord: 'gem' });
  const id = sold.data.auctionID;
  assert.strictEqual(call('auction/buy', '1001', { auctionID: id }).optcode, 'false', 'still waiting');
  assert.ok(call('auction/myauction', '1002').data.some((l) => l.auctionID === id && l.AuctionStatus === '2'));
  tick(301);
  assert.ok(call('auction/search', '1001', { ItemType: '2', KeyWord: 'gem' }).data.some((l) => l.auctionID === id));
  assert.ok(!call('auction/search', '1002', { ItemType: '2' }).data.some((l) => l.auctionID === id), 'not one\'s own');
  assert.strictEqual(call('auction/buy', '1002', { auctionID: id }).errcode, '160107');
  assert.strictEqual(call('auction/buy', '1001', { auctionID: id }).optcode, 'true');
  assert.strictEqual(call('auction/buy', '1003', { auctionID: id }).errcode, '160106');
  assert.strictEqual(call('auction/cancel', '1002', { auctionID: id }).errcode, '160106');
  assert.strictEqual(call('auction/getmyauction', '1001', { auctionID: id }).errcode, '160108');
  const collected = call('auction/getmyauction', '1002', { auctionID: id });
  assert.deepStrictEqual(collected.data, { AuctionResult: '1', Price: '400', Ucid: '0' });
  assert.strictEqual(call('auction/getmyauction', '1002', { auctionID: id }).errcode, '160105');
  assert.strictEqual(call('auction/buy', '1001', { auctionID: 'nope' }).errcode, '160105');
});

test('a listing of an earlier day: sold to a buyer, or over unsold, and collected by its seller', () => {
  const { call, w } = makeWorld();
  const coins = w.player('1002').coins;
  const sold = w.postListing({ seller: '1001', ItemType: '4', ID: '1', Count: '2', Price: '300', age: w.LISTING_WAIT + 10, buyer: '1002' });
  const over = w.postListing({ seller: '1001', ItemType: '4', ID: '1', Count: '1', Price: '100', age: w.LISTING_WAIT + w.LISTING_SALE });
  assert.strictEqual(w.player('1001').stacks[4][1], 2, 'both taken from the seller');
  assert.strictEqual(w.player('1002').coins, coins - 300);
  assert.strictEqual(w.player('1002').stacks[4][1], 7, 'the buyer holds the two');
  const mine = call('auction/myauction', '1001').data;
  assert.deepStrictEqual([sold, over].map(({ auctionID }) => {
    const l = mine.find((x) => x.auctionID === auctionID);
    return [l.AuctionStatus, l.AuctionResult];
  }), [['3', '1'], ['3', '0']]);
  const before = w.player('1001').coins;
  assert.strictEqual(call('auction/getmyauction', '1001', { auctionID: sold.auctionID }).data.Price, '300');
  assert.strictEqual(w.player('1001').coins, before + 300);
  assert.strictEqual(call('auction/getmyauction', '1001', { auctionID: over.auctionID }).data.AuctionResult, '0');
  assert.strictEqual(w.player('1001').stacks[4][1], 3, 'the unsold one is back');
  const early = w.postListing({ seller: '1001', ItemType: '4', ID: '1', Count: '1', Price: '100', buyer: '1002' });
  assert.strictEqual(early.failed.optcode, 'false', 'still waiting');
});

test('a hero sold in the auction changes hands with a new id, a withdrawn one comes back', () => {
  const { call, tick, w } = makeWorld();
  assert.strictEqual(call('auction/sell', '1002', { ItemID: '5002', ID: '1002', ItemType: '15', Count: '1', Price: '900' }).errcode,
                     '10002', 'a hero of a group');
  for (const c of w.player('1002').cards) c.group_id = '0';
  const a = call('auction/sell', '1002', { ItemID: '5002', ID: '1002', ItemType: '15', Count: '1', Price: '900' }).data.auctionID;
  const b = call('auction/sell', '1002', { ItemID: '5001', ID: '1001', ItemType: '15', Count: '1', Price: '900' }).data.auctionID;
  assert.deepStrictEqual(w.player('1002').cards, []);
  assert.strictEqual(call('auction/sell', '1002', { ItemID: '5001', ID: '1001', ItemType: '15', Count: '1', Price: '900' }).optcode, 'false');
  tick(400);
  const bought = call('auction/buy', '1001', { auctionID: a }).data;
  assert.ok(w.player('1001').cards.some((c) => c.id === bought.Ucid && c.cid === '1002'));
  assert.notStrictEqual(bought.Ucid, '5002');
  assert.strictEqual(call('auction/cancel', '1002', { auctionID: b }).data.Ucid, '5001');
  assert.deepStrictEqual(w.player('1002').cards.map((c) => c.id), ['5001']);
});

test('tasks, events, sign-in and mail pay once', () => {
  const { call, w, mails, tick } = makeWorld();
  const open = call('task/MyTask', '1001').data;
  const done = open.find((t) => t.Step === t.Total);
  const waiting = open.find((t) => t.Step !== t.Total);
  const coins = w.player('1001').coins;
  assert.strictEqual(call('task/taskreward', '1001', { TaskID: done.TaskID }).optcode, 'true');
  assert.strictEqual(w.player('1001').coins, coins + 500, 'the task library\'s reward');
  assert.strictEqual(call('task/taskreward', '1001', { TaskID: done.TaskID }).errcode, '120030');
  assert.strictEqual(call('task/taskreward', '1001', { TaskID: waiting.TaskID }).errcode, '120031');
  assert.strictEqual(call('task/taskreward', '1001', { TaskID: '1' }).errcode, '10004', 'a task the world does not know');

  const events = call('gift/getGiftTaskList', '1001').data.task.welcome.task;
  assert.strictEqual(call('gift/receiveGiftTask', '1001', { giftId: events[0].TaskID }).data[0].num, '500');
  assert.strictEqual(call('gift/receiveGiftTask', '1001', { giftId: events[0].TaskID }).errcode, '120030');
  assert.strictEqual(call('gift/receiveGiftTask', '1001', { giftId: events[1].TaskID }).errcode, '120031');
  for (let i = 0; i < 3; i++) call('dungeon/pkAfter', '1001', { is_win: '1', dungeon_id: '1', guanka_id: '1', Rank: '3' });
  assert.strictEqual(call('gift/receiveGiftTask', '1001', { giftId: events[1].TaskID }).optcode, 'true');

  assert.strictEqual(call('signin/doit', '1001', { taskId: '999' }).errcode, '10004', 'a day the world does not know');
  assert.deepStrictEqual(call('signin/get', '1001').data, fixture('signin.get').data, 'and it is not counted');
  // The fixture's player has signed two days: the third is today's.
  const day = tables.TaskLibrary.rows.filter((r) => r.Type === 5)[2];
  if (day) {
    assert.strictEqual(call('signin/doit', '1001', { taskId: String(day.ID) }).optcode, 'true');
    assert.deepStrictEqual(call('signin/get', '1001').data, { number: '3', reward: '0' });
    assert.strictEqual(call('signin/doit', '1001', { taskId: String(day.ID) }).errcode, '120040');
    tick(86400);
    assert.strictEqual(call('signin/get', '1001').data.reward, '1', 'a new day');
  }

  const mail = w.sendMail('1001', { title: 'Hi', content: 'For you', reward: [{ type: 11, num: 300 }] });
  assert.strictEqual(mails.length, 1);
  assert.strictEqual(call('email/getUserEmail', '1001').data.system[0].emailId, mail.emailId);
  const before = w.player('1001').coins;
  assert.deepStrictEqual(call('email/receiveUserEmail', '1001', { type: '1', emailId: mail.emailId }).data,
                         [{ type: '11', id: '0', card_id: '0', num: '300', level: '1', skill: '1' }]);
  assert.strictEqual(w.player('1001').coins, before + 300);
  assert.strictEqual(call('email/receiveUserEmail', '1001', { type: '1', emailId: mail.emailId }).errcode, '190002');
  assert.strictEqual(call('email/receiveUserEmail', '1002', { type: '1', emailId: mail.emailId }).errcode, '190001');
});

test('friends: requests between two players, accepted, refused and deleted', () => {
  const { call } = makeWorld();
  call('user/cards', '1002');
  assert.strictEqual(call('friend/Send', '1001', { mubiao_id: '1002' }).optcode, 'true');
  assert.deepStrictEqual(call('friend/msgList', '1002').data.friendInfo.map((r) => r.role_id), ['9102', '1001']);
  assert.strictEqual(call('friend/Gree', '1002', { mubiao_id: '1001' }).data.role_id, '1001');
  assert.strictEqual(call('friend/Gree', '1002', { mubiao_id: '1001' }).errcode, '180005');
  assert.deepStrictEqual(call('friend/FriendList', '1001').data.friendInfo.map((f) => f.role_id), ['1002']);
  assert.strictEqual(call('friend/Send', '1001', { mubiao_id: '1002' }).errcode, '180003');
  assert.strictEqual(call('friend/Send', '1001', { mubiao_id: '1001' }).errcode, '180002');
  assert.strictEqual(call('friend/Send', '1001', { mubiao_id: '777777' }).errcode, '180001');
  assert.strictEqual(call('friend/JuJue', '1002', { mubiao_id: '9102' }).optcode, 'true');
  assert.strictEqual(call('friend/GetSprit', '1001', { mubiao_id: '1002' }).optcode, 'true');
  assert.strictEqual(call('friend/GetSprit', '1001', { mubiao_id: '1002' }).errcode, '180009');
  assert.strictEqual(call('friend/DelFriend', '1002', { mubiao_id: '1001' }).optcode, 'true');
  assert.strictEqual(call('friend/FriendList', '1001').data.friendNum, '0');
});

test('rankings are computed from the players', () => {
  const { call, w } = makeWorld();
  call('card/SetFightScore', '1001', { fight_score: '999999' });
  const ranks = w.rankList('1001', null);
  assert.deepStrictEqual(Object.keys(ranks), ['friend_rank', 'fight_rank', 'rank_rank', 'pvp_rank', 'corps_rank']);
  assert.strictEqual(ranks.fight_rank.rank, '1');
  assert.deepStrictEqual(Object.keys(ranks.fight_rank.list[0]), ['id', 'name', 'exp', 'fight_score']);
  assert.strictEqual(ranks.fight_rank.list[0].fight_score, '999999');
});

test('the corps depot holds what is given and gives it back', () => {
  const { w } = makeWorld();
  rich(w, '1001');
  w.addStacks('1001', { 4: { 1: 5 } });
  const corps = w.corpsHandlers(() => '301');
  assert.strictEqual(corps['corps/packagepush']('1001', { GridIndex: '3', ID: '-1', ItemID: '1', ItemType: '4', Count: '2' }).optcode, 'true');
  assert.strictEqual(corps['corps/packagepush']('1001', { GridIndex: '3', ID: '1', ItemID: '1', ItemType: '4', Count: '3' }).optcode, 'true',
                     'a stack may travel with its item id as ID');
  assert.strictEqual(corps['corps/packagepush']('1001', { GridIndex: '3', ID: '-1', ItemID: '9', ItemType: '2', Count: '1' }).optcode, 'false', 'another item');
  assert.strictEqual(corps['corps/packagepush']('1001', { GridIndex: '9', ID: '-1', ItemID: '1', ItemType: '4', Count: '1' }).optcode, 'false');
  assert.strictEqual(corps['corps/packageindex']('1002').data.Items[3].Count, '5', 'shared by the corps');
  assert.strictEqual(corps['corps/packagepull']('1002', { GridIndex: '3', Count: '6' }).errcode, '600264', 'more than the grid holds');
  assert.strictEqual(corps['corps/packagepull']('1002', { GridIndex: '3', Count: '5' }).data.Count, '5');
  assert.strictEqual(corps['corps/packagepull']('1002', { GridIndex: '3', Count: '2' }).optcode, 'false');
  assert.strictEqual(corps['corps/packagepull']('1002', { GridIndex: '6', Count: '1' }).optcode, 'false', 'an empty grid past the listed ones');
  assert.strictEqual(corps['corps/buy']('1001', { ProductID: '1' }).data.Count, '3');
  assert.strictEqual(corps['corps/buy']('1001', { ProductID: '77' }).optcode, 'false');
});

test("the corps shop's purchases and refreshes are the player's, not the corps'", () => {
  const { w } = makeWorld();
  const corps = w.corpsHandlers(() => '301');
  w.player('1001').corpsCoins = 500;
  w.player('1002').corpsCoins = 500;
  assert.strictEqual(corps['corps/buy']('1001', { ProductID: '1' }).optcode, 'true');
  assert.strictEqual(corps['corps/buy']('1001', { ProductID: '1' }).optcode, 'true');
  assert.strictEqual(corps['corps/buy']('1001', { ProductID: '1' }).errcode, '130002', 'the limit of two reached');
  assert.strictEqual(w.player('1001').corpsCoins, 400);
  assert.strictEqual(corps['corps/mall']('1002').data.Products[0].Times, '0', "another member's offer is untouched");
  assert.strictEqual(corps['corps/buy']('1002', { ProductID: '1' }).optcode, 'true');
  assert.strictEqual(corps['corps/RefreshMall']('1002').data.RefreshTimes, '1');
  assert.strictEqual(corps['corps/mall']('1001').data.RefreshTimes, '0');
});

test('a saved world loads back', () => {
  const first = makeWorld({ rules: { funds: false } });
  first.call('recipe/production', '1001', { recipe_id: '1' });
  const saved = JSON.parse(JSON.stringify(first.w.save()));
  const second = makeWorld({ rules: { funds: false } });
  second.w.load(saved);
  const rid = second.call('recipe/production', '1001', { recipe_id: '1' }).data.rid;
  assert.strictEqual(second.w.player('1001').equip.length, 3);
  assert.ok(!first.w.player('1001').equip.some((e) => e[0] === rid));
});

test('gacha draws join the collection with ids of their own, from the gacha\'s heroes', () => {
  const { call, w } = makeWorld({ startingHeroes: [1117, 1123] });
  rich(w, '1001');
  const held = call('user/cards', '1001').cards;
  assert.deepStrictEqual(held.slice(2).map((c) => [c.id, c.cid]), [['5201', '1117'], ['5202', '1123']]);
  const drawn = [call('niudan/free', '1001').data.card, call('niudan/gold', '1001').data.card,
    call('niudan/yuanbao', '1001').data.card, ...call('niudan/auto', '1001').data.card_list];
  assert.strictEqual(drawn.length, 13, 'one, one, one and a ten draw');
  assert.strictEqual(call('niudan/yuanbao', '1001', { free: '0' }).data.next_time, fixture('niudan.yuanbao').data.next_time);
  const ids = drawn.map((c) => c.id);
  assert.strictEqual(new Set(ids.concat(held.map((c) => c.id))).size, ids.length + held.length, 'no id twice');
  assert.ok(drawn.every((c) => +c.cid >= 1106 && +c.cid <= 1176), drawn.map((c) => c.cid).join());
  assert.strictEqual(new Set(drawn.map((c) => c.cid)).size, drawn.length, 'every hero before one comes again');
  const cards = call('user/cards', '1001').cards;
  assert.strictEqual(cards.length, held.length + 14);
  assert.deepStrictEqual(cards.find((c) => c.id === ids[0]), { id: ids[0], cid: drawn[0].cid, level: '1', skill: '1', status: '0', group_id: '0' });
  assert.deepStrictEqual(w.player('1002').cards.map((c) => c.id), ['5001', '5002', '5201', '5202'], 'another player drew nothing');
});

test('a tour raises a player\'s cards; a card the player does not hold, or a bad level, changes nothing else', () => {
  const { call, w } = makeWorld({ startingHeroes: [1117, 1123] });
  w.setCards('1001', [{ id: '5201', level: 8, skill: 3 }, { id: '9999', level: 5 }, { id: '5202', level: 'x' }, null]);
  const cards = call('user/cards', '1001').cards;
  assert.deepStrictEqual(cards.filter((c) => c.id === '5201' || c.id === '5202').map((c) => [c.level, c.skill]),
    [['8', '3'], ['1', '1']]);
  assert.strictEqual(cards.length, 4);
  assert.ok(w.player('1002').cards.every((c) => c.level === '1' || c.id.startsWith('50')), 'another player untouched');
});

test('every fourth exploration of a wild dungeon meets its boss', () => {
  const { call } = makeWorld();
  const bosses = (dungeon) => Array.from({ length: 8 }, () => call('monster/randMonster', '1001', { dungeon_id: dungeon }).data.boss_id);
  assert.deepStrictEqual(bosses('3'), ['0', '0', '0', '4001', '0', '0', '0', '4001']);
  assert.strictEqual(call('monster/randMonster', '1001', { dungeon_id: '4' }).data.card_list.length, 4, 'each dungeon counts its own');
});

test('won levels are kept in the shape of the map index, and open the next level', () => {
  const { call, w } = makeWorld();
  const fresh = [{ DungeonId: '1', type: '1', ing_id: '101', end_list: [] }];
  assert.deepStrictEqual(call('map/index', '1001').data, fresh, 'a fresh player: the first dungeon open at its first level');
  call('dungeon/pkAfter', '1001', { is_win: 'false', dungeon_id: '1', guanka_id: '101', Rank: '8' });
  assert.deepStrictEqual(call('map/index', '1001').data, fresh, 'a lost fight changes nothing');
  call('dungeon/pkAfter', '1001', { is_win: 'true', dungeon_id: '1', guanka_id: '101', Rank: '3', score: '40' });
  call('dungeon/pkAfter', '1001', { is_win: 'true', dungeon_id: '1', guanka_id: '101', Rank: '5', score: '90' });
  assert.deepStrictEqual(call('map/index', '1001').data, [{ DungeonId: '1', type: '1', ing_id: '102',
    end_list: [{ id: '101', pk_level: '3', score: '90' }] }], 'the best rank (1 best) and score; the next level open');
  w.setProgress('1001', [{ DungeonId: '1', type: '1', ing_id: '103', end_list: [{ id: '102', pk_level: '8', score: '0' }] }]);
  call('dungeon/pkAfter', '1001', { is_win: 'true', dungeon_id: '1', guanka_id: '102', Rank: '6' });
  call('dungeon/pkAfter', '1001', { is_win: 'true', dungeon_id: '1', guanka_id: '103', Rank: '2' });
  assert.deepStrictEqual(call('map/index', '1001').data[0], { DungeonId: '1', type: '1', ing_id: '103',
    end_list: [{ id: '102', pk_level: '6', score: '0' }, { id: '103', pk_level: '2', score: '0' }] },
  'a lost level won later; the last level stays the one played');
  call('monster/pkAfter', '1001', { is_win: 'true', dungeon_id: '3', guanka_id: '3', Rank: '1' });
  assert.deepStrictEqual(call('map/index', '1001').data[1], { DungeonId: '3', type: '2', ing_id: '3',
    end_list: [{ id: '3', pk_level: '1', score: '0' }] }, 'a wild dungeon won');
  assert.deepStrictEqual(call('map/index', '1002').data, fresh, 'another player won nothing');
  assert.deepStrictEqual(makeWorld({ rules: { firstDungeon: false } }).call('map/index', '1001').data, fixture('map.index').data,
                         'without the rule a fresh player sees the fixture');
});

test('a player prepared with explorations meets the boss on the next one', () => {
  const { call, w } = makeWorld();
  w.setWildDraws('1001', { 3: 3 });
  assert.strictEqual(call('monster/randMonster', '1001', { dungeon_id: '3' }).data.boss_id, '4001');
  assert.strictEqual(call('monster/randMonster', '1001', { dungeon_id: '3' }).data.boss_id, '0');
});

test('the world boss loses the HP of every hit, and counts each player\'s hits', () => {
  const { call, w } = makeWorld();
  const fresh = fixture('boss.current').data;
  assert.deepStrictEqual(call('boss/current', '1001').data, fresh, 'the fixture while nobody hit it');
  assert.strictEqual(call('boss/hitBossAfter', '1001', { dungeon_id: '5', bossId: '4001', hitHP: '1200', is_win: 'false' }).optcode, 'true');
  call('boss/hitBossAfter', '1002', { dungeon_id: '5', bossId: '4001', hitHP: '800', is_win: 'false' });
  const now = call('boss/current', '1001').data;
  assert.deepStrictEqual([now.hp, now.maxHP, now.userHitTotal], [String(fresh.hp - 2000), fresh.maxHP, '1']);
  const bossLevel = (uid) => ((call('map/index', uid).data.find((d) => d.DungeonId === '5') || {}).end_list || [])
    .find((l) => l.id === '10005');
  assert.strictEqual(bossLevel('1001').pk_level, '8', 'the lost boss fight in the dungeon\'s progress, as the client keeps it');
  assert.strictEqual(call('boss/hitBossAfter', '1001', { dungeon_id: '5', bossId: '4001' }).errcode, '10002', 'no damage given');
  assert.strictEqual(call('boss/hitBossAfter', '1001', { dungeon_id: '5', bossId: '1201', hitHP: '5' }).errcode, '10004', 'another boss');
  call('boss/hitBossAfter', '1001', { dungeon_id: '5', bossId: '4001', hitHP: '999999' });
  assert.strictEqual(call('boss/current', '1002').data.hp, '0', 'never below 0');
  w.setWorldBoss({ hp: '500000', maxHP: '400000' });
  assert.deepStrictEqual([call('boss/current', '1002').data.hp, call('boss/current', '1002').data.maxHP], ['400000', '400000'],
                         'a boss prepared with more HP, never above its most');
});

test('a journey uses up its sacrifices and the materials handed in, and keeps its progress', () => {
  const { call, w } = makeWorld({ startingHeroes: [1005, 1005, 1005] });
  // The starting heroes leave the front row first: a hero of a group is no sacrifice.
  call('group/set', '1001', { level: '1', cards: '5001,5002,0,0,0,0,0,0,0,0' });
  w.addStacks('1001', { 4: { 2: 3 } });
  assert.strictEqual(call('card/starthero', '1001', { cardId: '5201', cards: '5202,9999', machineComp: '5201_1_0', cardComp: 's' }).errcode,
                     '120001', 'a sacrifice the player does not hold');
  assert.strictEqual(call('user/cards', '1001').cards.length, 5, 'and nothing was used up');
  assert.strictEqual(call('card/starthero', '1001', { cardId: '5201', cards: '5202', machineComp: '5201_1_0_2_0_3_0', cardComp: 's' }).optcode, 'true');
  assert.deepStrictEqual(call('user/cards', '1001').cards.map((c) => c.id), ['5001', '5002', '5201', '5203']);
  assert.strictEqual(call('card/sf', '1001', { mid: '2', type: '4', num: '3', machineComp: '5201_1_0_2_0_3_3' }).optcode, 'true');
  assert.strictEqual(w.player('1001').stacks[4][2], undefined, 'the moonstones handed in');
  assert.strictEqual(call('card/getcardcomponents', '1001').data.components, '5201_1_0_2_0_3_3');
  call('card/setfinishcomponents', '1001', { cardId: '5201', components: 's_3' });
  assert.strictEqual(call('user/cards', '1001').cards.find((c) => c.id === '5201').components, 's_3');
  assert.strictEqual(call('card/sf', '1001', { mid: '2', type: '4' }).errcode, '10002', 'no amount');
  const cash = w.player('1001').cash;
  call('card/jumpstep', '1001', { step: '4', machineComp: '5201_1_0_2_0_4_0' });
  assert.strictEqual(w.player('1001').cash, Math.max(0, cash - tables.JourneyTaskSkipTable.rows.find((r) => r.task_id === 4).gem));
});

test('explorations draw their monsters from the wild pool, a new front row each time', () => {
  const pool = Array.from({ length: 12 }, (_, i) => 1106 + i);
  const { call } = makeWorld({ wildHeroes: pool });
  const draw = (q) => call('monster/randMonster', '1001', Object.assign({ dungeon_id: '3' }, q)).data.card_list;
  const first = draw({ monseter_num: '10', average_level: '7', average_skill_level: '0' });
  assert.deepStrictEqual(first.map((c) => c.card_id), pool.slice(0, 10).map(String));
  assert.deepStrictEqual([first[0].card_level, first[0].skill_level], ['7', '1'], 'at the averages, skill at least 1');
  assert.deepStrictEqual(draw({ monseter_num: '5' }).map((c) => c.card_id), ['1111', '1112', '1113', '1114', '1115']);
  assert.deepStrictEqual(draw({ monseter_num: '5' }).map((c) => c.card_id), ['1116', '1117', '1106', '1107', '1108'], 'round the pool');
  assert.strictEqual(call('monster/randMonster', '1001', { dungeon_id: '3' }).data.boss_id, '4001', 'the fourth meets the boss');
  assert.strictEqual(makeWorld().call('monster/randMonster', '1001', { dungeon_id: '3' }).data.card_list[0].card_id, '101',
                     'without a pool the fixture\'s monsters');
});

test('a casino round charges the player and pays the prize of its stone', () => {
  const { call, w } = makeWorld();
  const result = fixture('casino.GetResult');
  const p = w.player('1001');
  p.coins = 5000;
  const coins = p.coins, level = Number(p.cards[0].level);
  assert.deepStrictEqual(call('casino/GetResult', '1001', { pay_with_diamond: '0', card_id: '5001' }), result);
  assert.strictEqual(p.coins, coins - Number(result.data.gold), 'the charge');
  assert.strictEqual(Number(p.cards[0].level), level + Number(result.data.add_val), 'stone 2 raises the level');
  assert.strictEqual(call('casino/GetResult', '1001', { card_id: '424242' }).errcode, '120001', 'a card the player does not hold');
  assert.strictEqual(p.coins, coins - Number(result.data.gold), 'changes nothing');
});

test('a head is bought once with gems, chosen, and shown in the login and to others', () => {
  const accounts = { 1001: { nickname: 'Ayla', headId: 42, exp: 1200 } };
  const { call, w } = makeWorld({ accountOf: (uid) => accounts[uid] || null });
  assert.deepStrictEqual(call('userhead/getUserHeadList', '1001').data, []);
  assert.strictEqual(w.loginFields('1001').headId, undefined);
  assert.strictEqual(call('userhead/setUserHead', '1001', { headId: '11', type: '3' }).optcode, 'false');
  assert.strictEqual(call('userhead/setUserHead', '1001', { headId: '999', type: '1' }).optcode, 'false');
  const p = w.player('1001');
  p.cash = 250;
  assert.strictEqual(call('userhead/buyHead', '1001', { headId: '3', type: '1' }).optcode, 'false'); // not for sale
  assert.strictEqual(call('userhead/buyHead', '1001', { headId: '11', type: '3' }).optcode, 'true');
  assert.strictEqual(call('userhead/buyHead', '1001', { headId: '11', type: '3' }).optcode, 'false');
  assert.strictEqual(p.cash, 150);
  assert.deepStrictEqual(call('userhead/getUserHeadList', '1001').data, ['11']);
  assert.strictEqual(p.headId, '11');
  assert.strictEqual(call('userhead/setUserHead', '1001', { headId: '3', type: '1' }).optcode, 'true');
  assert.strictEqual(w.loginFields('1001').headId, '3');
  assert.strictEqual(w.personOf('1001').headId, 3);
});

test('a VIP gift is bought once: gems paid, its items credited, the list shows it bought', () => {
  const { call, w } = makeWorld({ vipDiamond: 60 });
  assert.deepStrictEqual(call('vip/getvipgiftlist', '1001'), fixture('vip.getvipgiftlist'));
  const p = w.player('1001');
  p.cash = 200;
  assert.deepStrictEqual(call('vip/BuyVipGift', '1001', { giftId: '101' }), fixture('vip.BuyVipGift'));
  assert.strictEqual(p.cash, 140);
  assert.strictEqual(p.coins, 6000);
  assert.strictEqual(p.stacks[2][1], 4);
  assert.strictEqual(call('vip/BuyVipGift', '1001', { giftId: '101' }).optcode, 'false');
  assert.strictEqual(call('vip/BuyVipGift', '1001', { giftId: '102' }).optcode, 'false', 'not offered yet');
  assert.strictEqual(call('vip/BuyVipGift', '1001', { giftId: '999' }).optcode, 'false');
  assert.deepStrictEqual(call('vip/getvipgiftlist', '1001').data.map((g) => g.buy), ['0', '0', '0']);
  assert.strictEqual(p.cash, 140);
});

test('a fresh player\'s first group fills its front row with starting heroes, and nothing past it', () => {
  const { call } = makeWorld({ startingHeroes: [1117, 1123, 1128, 1145] });
  const [group] = call('group/get', '1001').groups;
  assert.deepStrictEqual(group.list, ['5001', '5002', '5201', '5202', '5203', '0', '0', '0', '0', '0']);
  const groupOf = Object.fromEntries(call('user/cards', '1001').cards.map((c) => [c.id, c.group_id]));
  assert.deepStrictEqual([groupOf['5201'], groupOf['5203'], groupOf['5204']], ['1', '1', '0']);
  const few = makeWorld({ startingHeroes: [1117] });
  assert.deepStrictEqual(few.call('group/get', '1001').groups[0].list.slice(0, 5), ['5001', '5002', '5201', '0', '0'],
                         'as many as there are');
  assert.deepStrictEqual(makeWorld().call('group/get', '1001'), fixture('group.get'), 'without starting heroes the fixture\'s group');
  // A reset brings the full front row back.
  const again = makeWorld({ startingHeroes: [1117, 1123, 1128] });
  again.call('group/set', '1001', { level: '1', cards: '5001,0,0,0,0,0,0,0,0,0' });
  again.w.reset();
  assert.deepStrictEqual(again.call('group/get', '1001').groups[0].list.slice(0, 5), ['5001', '5002', '5201', '5202', '5203']);
});

test('a won wild fight pays the dungeon\'s exploration energy; a lost one, or a dungeon without a cost, nothing', () => {
  const { call, w } = makeWorld();
  w.player('1001').energy = 20;
  // [result, dungeon, energy left]: dungeon 3 costs 8 (WildConf), 90 nothing
  for (const [win, dungeon, left] of [['true', '3', 12], ['false', '3', 12], ['true', '90', 12], ['true', '3', 4], ['true', '3', 0]]) {
    call('monster/pkAfter', '1001', { is_win: win, dungeon_id: dungeon, guanka_id: '-1', Rank: '1' });
    assert.strictEqual(w.holdings('1001').energy, left, `${win} ${dungeon}`);
  }
});
