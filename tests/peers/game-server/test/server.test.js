'use strict';
// The server keeps the world in its accounts file across runs, and refuses what is not a request.
const test = require('node:test');
const assert = require('node:assert');
const http = require('http');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');

const SALT = 'nodetestsalt';
function start(accounts, options) {
  const child = spawn(process.execPath, [path.join(__dirname, '..', 'server.js'), '--port', '0', '--salt', SALT,
    '--key', 'node-test-key-16', '--accounts', accounts, ...(options || [])], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve) => {
    child.stdout.on('data', (d) => {
      const m = /listening (\d+)/.exec(String(d));
      if (m) resolve({ child, port: +m[1] });
    });
  });
}
function stop(peer) {
  return new Promise((r) => { peer.child.once('exit', r); peer.child.kill('SIGTERM'); });
}
function get(port, pathAndQuery) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: pathAndQuery }, (r) => {
      let b = '';
      r.on('data', (c) => { b += c; });
      r.on('end', () => resolve({ status: r.statusCode, body: b }));
    }).on('error', reject);
  });
}
function action(port, module, name, params) {
  const head = `c=${module}&a=${name}` + Object.entries(params).map(([k, v]) => `&${k}=${encodeURIComponent(v)}`).join('');
  const time = '1700000000', uid = '51001';
  const sign = crypto.createHash('md5').update(`${time}_${SALT}_${head}&uid=${uid}`).digest('hex');
  return get(port, `/api_open.php?${head}&sign=${sign}&time=${time}&uid=${uid}`).then((r) => JSON.parse(r.body));
}

test('a craft survives a restart, and the next craft gets another id', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-world-'));
  const accounts = path.join(dir, 'accounts.json');
  fs.writeFileSync(accounts, JSON.stringify({ 't|x|y': { userId: 1001, tgId: 51001, token: 's', nickname: 'Ayla', headId: 4 } }));
  let peer = await start(accounts);
  const first = await action(peer.port, 'recipe', 'production', { recipe_id: '1', userId: '1001' });
  assert.strictEqual(first.optcode, 'true');
  assert.strictEqual((await action(peer.port, 'user', 'login', { p_token: 't|x|y' })).data.nickname, 'Ayla');
  assert.strictEqual((await action(peer.port, 'auction', 'buy', { auctionID: 'x', userId: '1001' })).errcode, '160105');
  assert.strictEqual((await get(peer.port, '/api_open.php?c=user&a=cards')).status, 403, 'unsigned');
  await stop(peer);

  peer = await start(accounts);
  try {
    const login = await action(peer.port, 'user', 'login', { p_token: 't|x|y' });
    assert.ok(login.data.equip.some((e) => e[0] === first.data.rid), 'the crafted rune is still there');
    const second = await action(peer.port, 'recipe', 'production', { recipe_id: '1', userId: '1001' });
    assert.notStrictEqual(second.data.rid, first.data.rid);
    const world = JSON.parse((await get(peer.port, '/__control/world')).body);
    assert.strictEqual(world.players['1001'].equip.length, 3);
    // A kept world's fresh player also holds the sample starting heroes; a drawn hero joins them.
    const drawn = (await action(peer.port, 'niudan', 'free', { userId: '1001' })).data.card;
    const cards = (await action(peer.port, 'user', 'cards', { userId: '1001' })).cards;
    assert.strictEqual(cards.length, 2 + 25 + 1);
    assert.ok(cards.some((c) => c.id === drawn.id && c.cid === drawn.cid));
  } finally {
    await stop(peer);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

function post(port, pathName, body) {
  return new Promise((resolve, reject) => {
    const q = http.request({ host: '127.0.0.1', port, path: pathName, method: 'POST' }, (r) => {
      let b = '';
      r.on('data', (c) => { b += c; });
      r.on('end', () => resolve({ status: r.statusCode, body: b }));
    });
    q.on('error', reject);
    q.end(body);
  });
}

test('the control puts up a listing of an earlier day, and refuses what is not one', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-world-'));
  const accounts = path.join(dir, 'accounts.json');
  fs.writeFileSync(accounts, JSON.stringify({ 't|x|y': { userId: 1001, tgId: 51001, token: 's', nickname: 'Ayla', headId: 4 } }));
  const peer = await start(accounts);
  try {
    assert.strictEqual((await post(peer.port, '/__control/auction', 'not json')).status, 400);
    assert.strictEqual((await post(peer.port, '/__control/auction', '7')).status, 400);
    assert.strictEqual((await post(peer.port, '/__control/auction', '{"seller":"1001","ItemType":"4","ID":"1","Count":"1","Price":"0"}')).status, 409);
    const made = await post(peer.port, '/__control/auction',
      '{"seller":"1001","ItemType":"4","ID":"1","Count":"2","Price":"300","age":400,"buyer":"1002"}');
    assert.strictEqual(made.status, 200);
    const id = JSON.parse(made.body).auctionID;
    const mine = (await action(peer.port, 'auction', 'myauction', { userId: '1001' })).data;
    assert.ok(mine.some((l) => l.auctionID === id && l.AuctionStatus === '3' && l.AuctionResult === '1'));
    assert.strictEqual((await action(peer.port, 'auction', 'getmyauction', { auctionID: id, userId: '1001' })).data.Price, '300');
  } finally {
    await stop(peer);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('corps outlive a restart; a leader who is no account takes an applicant at once; the login tells the corps', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-corps-'));
  const accounts = path.join(dir, 'accounts.json');
  fs.writeFileSync(accounts, JSON.stringify({
    'a|x|y': { userId: 1001, tgId: 51001, token: 's', nickname: 'Ayla', headId: 4 },
    'b|x|y': { userId: 1002, tgId: 51002, token: 't', nickname: 'Brin', headId: 5 } }));
  let peer = await start(accounts, ['--refuse-short-funds']);
  try {
    assert.strictEqual((await action(peer.port, 'corps', 'create', { TeamName: 'Wolfpack', userId: '1001' })).errcode, '130010',
                       'the price, 100000 coins, is more than a new player holds');
    assert.strictEqual((await post(peer.port, '/__control/player', JSON.stringify({ uid: '1001', coins: 100500 }))).status, 200);
    const made = await action(peer.port, 'corps', 'create', { TeamName: 'Wolfpack', userId: '1001' });
    assert.strictEqual(JSON.parse((await get(peer.port, '/__control/world')).body).players['1001'].coins, 500, 'the price paid');
    assert.strictEqual(made.data.CorpsInfo.TeamMembers[0].MemberName, 'Ayla', 'an account is listed by its nickname');
    assert.strictEqual(made.data.CorpsInfo.corpsLevelId, undefined, 'the progress travels with the login only');
    const led = (await action(peer.port, 'user', 'login', { p_token: 'a|x|y' })).data;
    assert.deepStrictEqual([led.teamId, led.isTeamLeader, led.corps_level_id], [made.data.TeamID, '1', '0']);
    // Brin applies to Ayla's corps (an account leads it: an application) and to the Iron Wolves
    // (led by no account: a member at once), in that order.
    assert.strictEqual((await action(peer.port, 'corps', 'invite', { TeamID: made.data.TeamID, userId: '1002' })).optcode, 'true');
    assert.strictEqual((await action(peer.port, 'corps', 'index', { userId: '1002' })).data.TeamID, '0');
    assert.strictEqual((await action(peer.port, 'corps', 'invite', { TeamID: '301', userId: '1002' })).optcode, 'true');
    assert.strictEqual((await action(peer.port, 'corps', 'invite', { TeamID: '302', userId: '1002' })).errcode, '600202');
    const member = (await action(peer.port, 'user', 'login', { p_token: 'b|x|y' })).data;
    assert.deepStrictEqual([member.teamId, member.isTeamLeader, member.corps_level_id], ['301', '0', '40005']);
  } finally {
    await stop(peer);
  }
  peer = await start(accounts, ['--refuse-short-funds']);
  try {
    const world = JSON.parse((await get(peer.port, '/__control/world')).body);
    assert.deepStrictEqual(world.corps.list['301'].members.map((m) => m.MemberName), ['Garrow', 'Tess', 'Brin']);
    assert.deepStrictEqual(world.corps.list['501'].applicants.map((m) => m.MemberID), ['9101', '9102'],
                           "Brin's application went with the join");
    assert.strictEqual((await post(peer.port, '/__control/player', JSON.stringify({ uid: '1001', corps: '302' }))).status, 200);
    assert.strictEqual((await post(peer.port, '/__control/player', JSON.stringify({ uid: '1001', corps: '777' }))).status, 400);
    const moved = JSON.parse((await get(peer.port, '/__control/world')).body).corps;
    assert.strictEqual(moved.of['1001'], '302');
    assert.strictEqual(moved.list['501'], undefined, 'the corps its only member left is gone');
    await post(peer.port, '/__control/reset', JSON.stringify({}));
    assert.deepStrictEqual(Object.keys(JSON.parse((await get(peer.port, '/__control/world')).body).corps.list), ['301', '302']);
  } finally {
    await stop(peer);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the rules follow the options: the defaults, --RULE and --no-RULE, the last one given winning', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-rules-'));
  const accounts = path.join(dir, 'accounts.json');
  fs.writeFileSync(accounts, '{}');
  // [options, map/index of a fresh player, a coin draw with 1000 coins, a casino spin of a card it does not hold]
  const cases = [
    [[], 'first dungeon', '130010', '120001'],
    [['--no-open-first-dungeon', '--no-charge-draws', '--no-refuse-short-funds', '--no-refuse-unknown-cards'], 'fixture', 'true', 'true'],
    [['--no-charge-draws', '--charge-draws'], 'first dungeon', '130010', '120001'],
    [['--charge-draws', '--no-charge-draws'], 'first dungeon', 'true', '120001'],
  ];
  try {
    for (const [options, map, draw, spin] of cases) {
      const peer = await start(accounts, options);
      try {
        const index = (await action(peer.port, 'map', 'index', { map_id: '1', userId: '1001' })).data;
        assert.strictEqual(Array.isArray(index) ? 'first dungeon' : 'fixture', map, options.join(' '));
        assert.strictEqual((await action(peer.port, 'niudan', 'gold', { userId: '1001' })).optcode === 'true' ? 'true' : '130010',
                           draw, options.join(' '));
        const spun = await action(peer.port, 'casino', 'GetResult', { card_id: '7777', pay_with_diamond: '0', userId: '1001' });
        assert.strictEqual(spun.optcode === 'true' ? 'true' : spun.errcode, spin, options.join(' '));
      } finally {
        await stop(peer);
      }
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('mop-ups past the day\'s free ones cost a gem each; a VIP level without them is refused', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-mopups-'));
  const accounts = path.join(dir, 'accounts.json');
  fs.writeFileSync(accounts, JSON.stringify({ 't|x|y': { userId: 1001, tgId: 51001, token: 's', nickname: 'Ayla', headId: 4 } }));
  const sweep = (port, times) => action(port, 'dungeon', 'pkrush', { dungeon_id: '1', guanka_id: '101', times, IsBoss: '0', userId: '1001' });
  const cash = async (port) => JSON.parse((await get(port, '/__control/world')).body).players['1001'].cash;
  let peer = await start(accounts, ['--energy', '200', '--vip-diamond', '300', '--free-mopups', '1']);
  try {
    assert.strictEqual((await sweep(peer.port, '1')).data.length, 1);
    assert.strictEqual(await cash(peer.port), 50, 'the free one');
    assert.strictEqual((await sweep(peer.port, '10')).data.length, 10);
    assert.strictEqual(await cash(peer.port), 40, 'ten gems for ten');
    assert.strictEqual((await action(peer.port, 'user', 'login', { p_token: 't|x|y' })).data.vip.FreeMopUpTimes, '0');
    assert.strictEqual((await post(peer.port, '/__control/player', JSON.stringify({ uid: '1001', cash: 9 }))).status, 200);
    assert.strictEqual((await sweep(peer.port, '10')).errcode, '130011');
    assert.strictEqual(await cash(peer.port), 9, 'nothing taken');
  } finally {
    await stop(peer);
  }
  peer = await start(accounts, ['--energy', '200']);
  try {
    assert.strictEqual((await sweep(peer.port, '1')).errcode, '130017', 'VIP 0 has no mop-ups');
  } finally {
    await stop(peer);
  }
  peer = await start(accounts, ['--energy', '200', '--no-refuse-locked-mop-ups']);
  try {
    assert.strictEqual((await sweep(peer.port, '1')).data.length, 1, 'unless the rule is off');
  } finally {
    await stop(peer);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// A signed request's outcome, whatever happens to its reply: {body} or {error, body so far}.
function attempt(port, module, name, params) {
  const head = `c=${module}&a=${name}` + Object.entries(params).map(([k, v]) => `&${k}=${encodeURIComponent(v)}`).join('');
  const time = '1700000000', uid = '51001';
  const sign = crypto.createHash('md5').update(`${time}_${SALT}_${head}&uid=${uid}`).digest('hex');
  return new Promise((resolve) => {
    let b = '';
    const q = http.get({ host: '127.0.0.1', port, path: `/api_open.php?${head}&sign=${sign}&time=${time}&uid=${uid}` }, (r) => {
      r.on('data', (c) => { b += c; });
      r.on('end', () => resolve({ body: b, complete: r.complete }));
      r.on('aborted', () => resolve({ error: 'aborted', body: b }));
      r.on('error', (e) => resolve({ error: e.message, body: b }));
    });
    q.on('error', (e) => resolve({ error: e.message, body: b }));
  });
}

test('a lost reply: the request is committed, its reply closed or cut, once', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-lost-'));
  const peer = await start(path.join(dir, 'accounts.json'), ['--refuse-short-funds']);
  try {
    const craft = () => attempt(peer.port, 'recipe', 'production', { recipe_id: '1', userId: '1001' });
    const holdings = async () => JSON.parse((await get(peer.port, '/__control/holdings?uid=1001')).body);
    await post(peer.port, '/__control/player', '{"uid":"1001","coins":100000,"stacks":{"4":{"1":20}}}');
    assert.strictEqual((await post(peer.port, '/__control/lose', '{"mode":"drop"}')).status, 400, 'an unknown mode');
    for (const [lose, mode] of [[{ module: 'recipe', action: 'production' }, 'close'], [{ mode: 'cut' }, 'cut']]) {
      const before = (await holdings()).equipment.length;
      assert.strictEqual((await post(peer.port, '/__control/lose', JSON.stringify(lose))).status, 200);
      const lost = await craft();
      assert.ok(lost.error, `${mode}: no whole reply`);
      if (mode === 'cut') assert.ok(lost.body.length > 0 && !lost.body.endsWith('}'), `cut: half a body (${lost.body})`);
      else assert.strictEqual(lost.body, '');
      assert.strictEqual((await holdings()).equipment.length, before + 1, `${mode}: the craft was made`);
      const next = await craft();
      assert.ok(!next.error && JSON.parse(next.body).optcode === 'true', `${mode}: the next reply arrives`);
    }
    // A loss for another route waits for it; a reset forgets it.
    await post(peer.port, '/__control/lose', '{"module":"user","action":"cards"}');
    assert.ok(!(await craft()).error);
    await post(peer.port, '/__control/reset', '');
    assert.ok(!(await attempt(peer.port, 'user', 'cards', { userId: '1001' })).error);
  } finally {
    await stop(peer);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the holdings read shows what the player holds and has done', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-holdings-'));
  const peer = await start(path.join(dir, 'accounts.json'), ['--starting-heroes', 'none', '--vip-diamond', '300',
                                                            '--open-first-dungeon']);
  try {
    await post(peer.port, '/__control/player', '{"uid":"1001","coins":2147483647,"energy":12}');
    await action(peer.port, 'task', 'taskreward', { TaskID: '1001', userId: '1001' });
    const h = JSON.parse((await get(peer.port, '/__control/holdings?uid=1001')).body);
    assert.deepStrictEqual([h.coins, h.gems, h.dust, h.energy, h.vip], [2147483647, 50, 0, 12, { level: 2, exp: 300 }],
                           'the coins of the task stay within a 32-bit int');
    assert.deepStrictEqual(h.items, { 2: { 1: 2 }, 3: { 1: 1 }, 4: { 1: 5 } });
    assert.deepStrictEqual(h.cards.map((c) => [c.id, c.heroId, c.level, c.group]), [['5001', '1001', 12, 1], ['5002', '1002', 8, 1]]);
    assert.deepStrictEqual(h.cards[0].equipment, [{ id: '8101', staticId: '101' }, { id: '8102', staticId: '201' }]);
    assert.deepStrictEqual(h.equipment, [{ id: '8001', staticId: '101' }]);
    assert.deepStrictEqual(h.dungeons.map((d) => d.DungeonId), ['1']);
    assert.deepStrictEqual(h.tasksClaimed, ['1001']);
    assert.deepStrictEqual(h.signIn, { days: 2, today: false });
  } finally {
    await stop(peer);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a wild mop-up charges the dungeon\'s energy and a free mop-up or a gem, and is refused without them', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-wild-'));
  // Wild dungeon 5 costs 10 energy (WildConf); VIP 2 has dungeon mop-ups.
  const peer = await start(path.join(dir, 'accounts.json'), ['--energy', '25', '--vip-diamond', '300', '--free-mopups', '1',
                                                            '--refuse-locked-mop-ups', '--refuse-short-funds']);
  try {
    const sweep = () => action(peer.port, 'monster', 'PkRush', { dungeon_id: '5', average_level: '1', average_skill_level: '1',
                                                                 monseter_num: '5', userId: '1001' });
    const held = async () => { const h = JSON.parse((await get(peer.port, '/__control/holdings')).body); return [h.energy, h.gems]; };
    assert.strictEqual((await sweep()).optcode, 'true');
    assert.deepStrictEqual(await held(), [15, 50], 'the free one');
    assert.strictEqual((await sweep()).optcode, 'true');
    assert.deepStrictEqual(await held(), [5, 49], 'a gem past it');
    assert.strictEqual((await sweep()).errcode, '160101');
    await post(peer.port, '/__control/player', '{"uid":"1001","energy":30,"cash":0}');
    assert.strictEqual((await sweep()).errcode, '130011');
    assert.deepStrictEqual(await held(), [30, 0], 'nothing taken');
  } finally {
    await stop(peer);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('--level-energy levels charges each level its own energy, 6 for a level the static data lacks', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-levels-'));
  const peer = await start(path.join(dir, 'accounts.json'), ['--energy', '30', '--level-energy', 'levels']);
  try {
    const energy = async () => JSON.parse((await get(peer.port, '/__control/holdings')).body).energy;
    const pk = (level) => action(peer.port, 'dungeon', 'pk', { dungeon_id: '1', guanka_id: level, userId: '1001' });
    // [level, energy left]: 101 costs 5, 103 costs 6, 8888 is no level of the static data
    for (const [level, left] of [['101', 25], ['103', 19], ['8888', 13]]) {
      assert.strictEqual((await pk(level)).optcode, 'true', level);
      assert.strictEqual(await energy(), left, level);
    }
    const rush = await action(peer.port, 'dungeon', 'pkrush', { dungeon_id: '1', guanka_id: '101', times: '3', userId: '1001' });
    assert.strictEqual(rush.errcode, '160101', 'three sweeps of 5 with 13 left');
    assert.strictEqual(await energy(), 13, 'nothing taken');
  } finally {
    await stop(peer);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('world-boss fights are counted a day: --boss-fights, else the VIP level\'s', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-boss-'));
  const accounts = path.join(dir, 'accounts.json');
  const fight = (port) => action(port, 'boss', 'hitBossBefore', { dungeon_id: '5', bossId: '4001', userId: '1001' });
  // [options, fights that go through] (VIP 0 fights three times a day)
  for (const [options, fights] of [[['--boss-fights', '2'], 2], [[], 3]]) {
    fs.writeFileSync(accounts, JSON.stringify({ 't|x|y': { userId: 1001, tgId: 51001, token: 's', nickname: 'Ayla', headId: 4 } }));
    const peer = await start(accounts, options);
    try {
      for (let i = 0; i < fights; i++) assert.strictEqual((await fight(peer.port)).optcode, 'true', `${options} fight ${i + 1}`);
      assert.strictEqual((await fight(peer.port)).errcode, '130016', `${options}: none left`);
      if (options.length) {
        assert.strictEqual((await action(peer.port, 'user', 'login', { p_token: 't|x|y' })).data.vip.FightBossLimit, '0');
      }
    } finally {
      await stop(peer);
    }
  }
  fs.rmSync(dir, { recursive: true, force: true });
});

test('the control port sets a player\'s collection, tasks, sign-in and the static tables, until reset', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-control-'));
  const peer = await start(path.join(dir, 'accounts.json'), ['--starting-heroes', 'none']);
  const control = (what, o) => post(peer.port, '/__control/' + what, JSON.stringify(o));
  const holdings = async () => JSON.parse((await get(peer.port, '/__control/holdings?uid=1001')).body);
  try {
    // A test's own tables: task 201 pays 100 coins, sign-in days 501 and 502 pay 7 and 9 gems.
    assert.strictEqual((await control('static', { sql: 'CREATE TABLE TaskLibrary(ID INTEGER, Type INTEGER, c2 INTEGER,'
      + ' Kind INTEGER, c4 INTEGER, c5 INTEGER, c6 INTEGER, TargetID INTEGER, RewardType INTEGER, RewardID INTEGER,'
      + ' RewardNum INTEGER); INSERT INTO TaskLibrary VALUES (201,1,0,1,0,0,0,0,11,0,100),(501,5,0,0,0,0,0,0,12,0,7),'
      + '(502,5,0,0,0,0,0,0,12,0,9);' })).status, 200);
    assert.strictEqual((await control('static', {})).status, 400);
    assert.strictEqual((await control('player', {
      uid: '1001', coins: 0, cash: 0,
      collection: { cards: [{ id: '4', cid: '20', level: '30', group_id: '1', equip: { 9100: '811' } }, { cid: '7' }],
                    groups: [{ id: '1', level: '1', list: ['4'] }], equipment: [['9202', '812', '0']], weapons: [],
                    items: { 4: { 1: 3 } } },
      tasks: { 201: { step: 1, total: 1 }, 999: { step: 1 } },
      signIn: { days: 1, today: false },
    })).status, 200);
    let h = await holdings();
    assert.deepStrictEqual(h.cards.map((c) => [c.id, c.heroId, c.level, c.equipment.map((e) => e.id)]), [['4', '20', 30, ['9100']]],
                           'the card without an id is left out');
    assert.deepStrictEqual(h.equipment, [{ id: '9202', staticId: '812' }]);
    assert.deepStrictEqual([h.items, h.weapons, h.signIn], [{ 4: { 1: 3 } }, [], { days: 1, today: false }]);
    assert.strictEqual((await action(peer.port, 'runes', 'equipreplace', { hero_id: '4', equip_id: '9202', userId: '1001' })).optcode, 'true');
    assert.strictEqual((await action(peer.port, 'task', 'taskreward', { TaskID: '201', userId: '1001' })).optcode, 'true');
    assert.strictEqual((await action(peer.port, 'signin', 'doit', { taskId: '501', userId: '1001' })).errcode, '120040', 'day 1 signed');
    assert.strictEqual((await action(peer.port, 'signin', 'doit', { taskId: '502', userId: '1001' })).optcode, 'true');
    const made = await action(peer.port, 'recipe', 'production', { recipe_id: '1', userId: '1001' });
    h = await holdings();
    assert.deepStrictEqual([h.coins, h.gems, h.tasksClaimed, h.signIn], [100, 9, ['201'], { days: 2, today: true }]);
    assert.ok(made.optcode !== 'true' || Number(made.data.rid) > 9202, 'new cards get ids above those given');

    await control('reset', {});
    h = await holdings();
    assert.deepStrictEqual(h.cards.map((c) => c.id), ['5001', '5002'], 'a fresh player again');
    assert.strictEqual((await action(peer.port, 'task', 'taskreward', { TaskID: '201', userId: '1001' })).errcode, '10004',
                       'the sample tables again');
  } finally {
    await stop(peer);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the control port sets the VIP level and drops an override, until reset', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-vip-'));
  const peer = await start(path.join(dir, 'accounts.json'), ['--energy', '200']);
  const sweep = () => action(peer.port, 'dungeon', 'pkrush', { dungeon_id: '1', guanka_id: '101', times: '1', IsBoss: '0', userId: '1001' });
  try {
    assert.strictEqual((await sweep()).errcode, '130017', 'VIP 0 has no mop-ups');
    await post(peer.port, '/__control/player', JSON.stringify({ vipDiamond: 300 }));
    assert.strictEqual((await sweep()).data.length, 1, 'VIP 2 has');
    await post(peer.port, '/__control/override', JSON.stringify({ module: 'dungeon', action: 'pkrush', reply: { optcode: 'false', errcode: '7' } }));
    assert.strictEqual((await sweep()).errcode, '7');
    await post(peer.port, '/__control/override', JSON.stringify({ module: 'dungeon', action: 'pkrush', mode: 'none' }));
    assert.strictEqual((await sweep()).data.length, 1, 'the world answers again, at VIP 2 still');
    await post(peer.port, '/__control/reset', '');
    assert.strictEqual((await sweep()).errcode, '130017', 'VIP 0 again');
  } finally {
    await stop(peer);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the control gives a player an event goal whose reward is a card; its claim makes the card, once', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-event-'));
  const peer = await start(path.join(dir, 'accounts.json'));
  try {
    const goal = { TaskID: '8101', Step: '1', Total: '1', taskTitle: 'A hero', taskDesc: 'Yours',
                   taskReward: [{ type: 15, id: 1117, num: 1 }] };
    for (const [body, why] of [['not json', 'not JSON'], ['{"goal":{}}', 'no event'],
      [JSON.stringify({ event: 'heroes', goal: { ...goal, TaskID: 'x' } }), 'a goal id that is no number'],
      [JSON.stringify({ event: 'heroes', goal: { ...goal, Total: 'many' } }), 'a total that is no number'],
      [JSON.stringify({ event: 'heroes', goal: { ...goal, taskReward: [] } }), 'no reward'],
      [JSON.stringify({ event: 'heroes', goal: { ...goal, taskReward: [{ type: 15, id: 1117, num: 100000 }] } }), 'too many cards'],
      [JSON.stringify({ event: 'heroes', goal: { ...goal, taskReward: [{ type: 'card', id: 1117 }] } }), 'a type that is no number']]) {
      assert.strictEqual((await post(peer.port, '/__control/event', body)).status, 400, why);
    }
    assert.strictEqual((await post(peer.port, '/__control/event', JSON.stringify({ uid: '1001', event: 'heroes', goal }))).status, 200);

    const list = (await action(peer.port, 'gift', 'getGiftTaskList', { userId: '1001' })).data.task;
    assert.deepStrictEqual(Object.keys(list).sort(), ['heroes', 'welcome']);
    assert.deepStrictEqual(list.heroes.task.map((g) => [g.TaskID, g.Step, g.Total, g.taskReward]),
                           [['8101', '1', '1', [{ type: '15', id: '1117', num: '1' }]]]);

    const claim = await action(peer.port, 'gift', 'receiveGiftTask', { giftId: '8101', userId: '1001' });
    assert.strictEqual(claim.optcode, 'true');
    assert.deepStrictEqual(claim.data.map((r) => [r.type, r.card_id, r.num]), [['15', '1117', '1']]);
    const cardId = claim.data[0].id;
    const held = JSON.parse((await get(peer.port, '/__control/holdings?uid=1001')).body);
    assert.deepStrictEqual(held.cards.filter((c) => c.id === cardId).map((c) => [c.heroId, c.level, c.group]), [['1117', 1, 0]],
                           'the card the reply names, of hero 1117, in no group');
    assert.ok(held.tasksClaimed.includes('8101'));

    assert.strictEqual((await action(peer.port, 'gift', 'receiveGiftTask', { giftId: '8101', userId: '1001' })).errcode, '120030');
    const after = JSON.parse((await get(peer.port, '/__control/holdings?uid=1001')).body);
    assert.strictEqual(after.cards.length, held.cards.length, 'no second card');
    assert.ok(!('heroes' in ((await action(peer.port, 'gift', 'getGiftTaskList', { userId: '1001' })).data.task)),
              'the claimed goal leaves the list, and its event with it');
  } finally {
    await stop(peer);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('in a world kept in a file a fresh player\'s first group has a full front row: the fixture\'s two and three starting heroes', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qor-front-'));
  const peer = await start(path.join(dir, 'accounts.json'));
  try {
    const [group] = (await action(peer.port, 'group', 'get', { userId: '1001' })).groups;
    assert.deepStrictEqual(group.list, ['5001', '5002', '5201', '5202', '5203', '0', '0', '0', '0', '0']);
    const held = JSON.parse((await get(peer.port, '/__control/holdings?uid=1001')).body);
    assert.deepStrictEqual(held.cards.filter((c) => c.group === 1).map((c) => c.heroId), ['1001', '1002', '1117', '1123', '1128']);
  } finally {
    await stop(peer);
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
