#!/usr/bin/env node
// A local game server for tests and scripts/run. It speaks the game's HTTP interface on
// 127.0.0.1 only: it deciphers "vxsecret" bodies (AES-128-ECB, PKCS#7, Base64) and reads plain
// queries, checks each request's signature with the shared salt and refuses a wrong one,
// answers every module/action from a JSON fixture (fixtures/<module>.<action>.json, else a
// plain success), and serves the server-list pages. Everything it receives is recorded, with
// the body's declared type and the fields the stock form parser read from a form body.
// A body is read as a standard server stack reads it: "vxsecret" only from a body declared as
// application/x-www-form-urlencoded, through the stock form parser; a body of another type than
// that or application/json, or of none, is refused with 415.
//
// The version check (check/server) announces "qor.zip", a package of the database given with
// --db (default: the sample data the build writes, data/resources/qor.db), served at /qor.zip.
// Server-list fixtures may write {{base}} for this peer's address and {{pomelo_port}}.
//
// Control (for tests): GET /__control/requests, GET /__control/holdings?uid= (one player's holdings
// and progress), POST /__control/lose {"module","action","mode"} (the next such request is
// committed and its reply lost: see lostReply), POST /__control/reset, POST /__control/player
// {"exp"} (the experience the login reports from then on, until reset; and a player's holdings,
// "collection", "tasks", "signIn", "vipDiamond" and what a tour prepares: see control below),
// POST /__control/static {"sql"} (a test's own static tables, until reset),
// POST /__control/override {"module","action" (or "path": "/qor.zip" for the package), and
// "reply" (object) or "raw" (text) or "mode"}; an override lasts until reset ("mode" "none" drops it). Modes:
//   close    the connection closed unanswered          garbage  a body that is not JSON
//   stall    never answered                            status   status "status" (500) and an HTML page
//   cut      the whole length announced, half the body sent, then the connection closed
//   trickle  one byte of the body every "interval" ms (2000), below the download's speed limit
//   huge     a JSON body of at least "bytes" bytes (with its length, or without one when "nolength")
//
// Login and registration keep accounts by publisher token (see their section), in --accounts FILE
// when given, and report the tutorial steps of --ftue-done as done; the login hands every player
// the collection and holdings of the player's world (world.js: cards, groups, equipment, auction,
// tasks, mail, friends, shops and the rest, kept in the accounts file under "#world"), which
// starts from the fixtures. GET /__control/world shows it; POST /__control/mail sends a mail;
// POST /__control/auction puts up a listing of an earlier day (see controlAuction).
//
//   node server.js --port N --salt S --key K [--db FILE] [--pomelo-port P] [--accounts FILE]
//                  [--ftue-done STEP,...] [--energy N] [--exp N] [--vip-diamond N] [--free-mopups N]
//                  [--level-energy N|levels] [--bag-full] [--starting-heroes ID,...|none] [--boss-fights N]
//                  [--wild-heroes ID,...|none] [--[no-]refuse-short-funds] [--[no-]charge-draws]
//                  [--[no-]open-first-dungeon] [--[no-]refuse-unknown-cards] [--[no-]refuse-locked-mop-ups]
//                  [--[no-]filter-fixture-listings]
//
// The last six turn the world's rules off or on (world.js, createWorld's rules, and the mop-ups'
// below; all on without an option): refusing what the player cannot pay, the draws' prices, the
// fresh player's first dungeon open at its first level, refusing cards, pieces, tasks and days it
// does not know, refusing mop-ups the VIP level does not allow, and filtering the fixture's
// auction listings by a search's type and keyword.
'use strict';

const http = require('http');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const staticData = require('./static-data');
const { createWorld } = require('./world');
const { arenaHandlers } = require('./arena');

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  if (i >= 0 && i + 1 < process.argv.length) return process.argv[i + 1];
  return fallback;
}

const port = parseInt(option('port', process.env.QOR_GAME_PEER_PORT || '0'), 10);
// The salt and the body key are the client's settings: whoever starts this server hands them
// over, so that no second copy of the client's values lives here.
const salt = option('salt', process.env.QOR_HTTP_SALT);
const keyText = option('key', process.env.QOR_HTTP_BODY_KEY);
if (!salt || !keyText) {
  process.stderr.write('game server: give the salt and the body key (--salt/--key or QOR_HTTP_SALT/QOR_HTTP_BODY_KEY)\n');
  process.exit(2);
}
const key = Buffer.from(keyText, 'latin1');
const fixtureDir = option('fixtures', path.join(__dirname, 'fixtures'));
const databaseFile = option('db', path.join(__dirname, '..', '..', '..', 'data', 'resources', 'qor.db'));
const pomeloPort = option('pomelo-port', process.env.QOR_POMELO_PEER_PORT || '3014');

let requests = [];
let overrides = {};
const stalled = [];

// Percent-decoding to bytes, then UTF-8; "+" is a blank only in form bodies.
function percentDecode(text, plusIsSpace) {
  const bytes = [];
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === '%' && i + 2 < text.length + 0 && /^[0-9A-Fa-f]{2}$/.test(text.substr(i + 1, 2))) {
      bytes.push(parseInt(text.substr(i + 1, 2), 16));
      i += 2;
    } else if (c === '+' && plusIsSpace) {
      bytes.push(0x20);
    } else {
      // Requests are read as latin1 text, one character per byte received.
      bytes.push(c.charCodeAt(0) & 0xff);
    }
  }
  return Buffer.from(bytes).toString('utf8');
}

// "c=..&a=..&k=v...&sign=..&time=..&uid=.." -> ordered pairs, values decoded.
function parseQuery(text) {
  const pairs = [];
  for (const item of text.split('&')) {
    if (!item) continue;
    const eq = item.indexOf('=');
    const k = eq < 0 ? item : item.slice(0, eq);
    const v = eq < 0 ? '' : item.slice(eq + 1);
    pairs.push([k, percentDecode(v, false)]);
  }
  return pairs;
}

// The signature covers the text before "&sign=", then "&uid=" and the uid.
function signatureOk(text, pairs) {
  const get = (k) => { const p = pairs.find((x) => x[0] === k); return p ? p[1] : undefined; };
  const at = text.lastIndexOf('&sign=');
  if (at < 0) return false;
  const sign = get('sign'), time = get('time'), uid = get('uid');
  if (sign === undefined || time === undefined || uid === undefined) return false;
  const signed = text.slice(0, at) + '&uid=' + uid;
  const expected = crypto.createHash('md5').update(time + '_' + salt + '_' + signed, 'latin1').digest('hex');
  return expected === sign;
}

function decipher(base64) {
  const d = crypto.createDecipheriv('aes-128-ecb', key, null);
  return Buffer.concat([d.update(Buffer.from(base64, 'base64')), d.final()]).toString('latin1');
}

function fixtureFor(module, action) {
  const file = path.join(fixtureDir, `${module}.${action}.json`.replace(/[^A-Za-z0-9_.-]/g, '_'));
  try {
    return fs.readFileSync(file, 'utf8');
  } catch (e) {
    return JSON.stringify({ optcode: 'true', errcode: '0', data: {} });
  }
}

// A reply to lose (POST /__control/lose {"module", "action" (both left out: any request), "mode"}):
// the next request of that route is answered as ever, so whatever it changes stays changed, and
// then its reply is lost: "close" (the default) closes the connection before a byte of it,
// "cut" sends the reply's whole length and half its body, then closes. It is lost once.
let lostReply = null;

function send(res, status, text) {
  if (res.lostMode) {
    const bytes = Buffer.from(text);
    if (res.lostMode === 'close') return res.socket.destroy();
    res.writeHead(status, { 'Content-Type': 'application/json', 'Content-Length': bytes.length });
    return res.write(bytes.subarray(0, bytes.length >> 1), () => res.socket.destroy());
  }
  res.writeHead(status, { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(text) });
  res.end(text);
}

function serverListPage(query, res) {
  const pairs = parseQuery(query);
  const page = parseInt((pairs.find((p) => p[0] === 'page') || [0, '1'])[1], 10) || 1;
  const file = path.join(fixtureDir, `serverlist.page${page}.json`);
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch (e) {
    text = JSON.stringify({ optcode: 'true', errcode: '0',
      data: { list: [], count_pages: '1', current_page: String(page) } });
  }
  requests.push({ path: '/serverlist', method: 'GET', kind: 'serverlist', params: pairs, signOk: true });
  send(res, 200, text.split('{{base}}').join(baseAddress()).split('{{pomelo_port}}').join(pomeloPort));
}

// ---- Version check and the database package ----------------------------------------------

function baseAddress() {
  return `http://127.0.0.1:${server.address().port}`;
}

const crcTable = (() => {
  const t = new Int32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c;
  }
  return t;
})();

function crc32(bytes) {
  let c = -1;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}

// A zip archive of one stored (uncompressed) entry.
function zipOne(name, data) {
  const nameBytes = Buffer.from(name, 'utf8');
  const crc = crc32(data);
  const local = Buffer.alloc(30);
  local.writeUInt32LE(0x04034b50, 0);
  local.writeUInt16LE(20, 4);
  local.writeUInt16LE(0x21, 12); // 1980-01-01
  local.writeUInt32LE(crc, 14);
  local.writeUInt32LE(data.length, 18);
  local.writeUInt32LE(data.length, 22);
  local.writeUInt16LE(nameBytes.length, 26);
  const central = Buffer.alloc(46);
  central.writeUInt32LE(0x02014b50, 0);
  central.writeUInt16LE(20, 4);
  central.writeUInt16LE(20, 6);
  central.writeUInt16LE(0x21, 14);
  central.writeUInt32LE(crc, 16);
  central.writeUInt32LE(data.length, 20);
  central.writeUInt32LE(data.length, 24);
  central.writeUInt16LE(nameBytes.length, 28);
  const centralOffset = local.length + nameBytes.length + data.length;
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(1, 8);
  end.writeUInt16LE(1, 10);
  end.writeUInt32LE(central.length + nameBytes.length, 12);
  end.writeUInt32LE(centralOffset, 16);
  return Buffer.concat([local, nameBytes, data, central, nameBytes, end]);
}

// Made from the database file when first asked for, so a rebuilt database is picked up by a new peer.
let databasePackage = null;
function packageOfDatabase() {
  if (!databasePackage) {
    const data = fs.readFileSync(databaseFile);
    databasePackage = { zip: zipOne('qor.db', data), md5: crypto.createHash('md5').update(data).digest('hex') };
  }
  return databasePackage;
}

function versionCheck(res) {
  let pkg;
  try {
    pkg = packageOfDatabase();
  } catch (e) {
    return send(res, 200, JSON.stringify({ optcode: 'false', errcode: '10003', message: 'no database' }));
  }
  send(res, 200, JSON.stringify({ optcode: 'true', errcode: '0',
    data: { db: { zip: `${baseAddress()}/qor.zip`, md5: pkg.md5 } } }));
}

function servePackage(req, res) {
  requests.push({ path: '/qor.zip', method: 'GET', kind: 'download', params: [], signOk: true });
  let pkg;
  try {
    pkg = packageOfDatabase();
  } catch (e) {
    res.writeHead(404);
    return res.end();
  }
  const o = overrides['/qor.zip'];
  if (o && o.mode && faulty(req, res, o, pkg.zip, 'application/zip')) return;
  res.writeHead(200, { 'Content-Type': 'application/zip', 'Content-Length': pkg.zip.length });
  res.end(pkg.zip);
}

// Actions answered by code rather than by a fixture.
const actionHandlers = {
  'check/server': versionCheck,
};

// ---- Login and registration -----------------------------------------------------------------
// Accounts are keyed by the publisher token ("p_token"). A token without an account gets 150001
// (no role yet) at login; user/register makes the role, refusing a taken nickname (150002) or a
// second role (150003). With --accounts FILE the accounts outlive the process, so a second run
// logs in as a returning player.

const accountsFile = option('accounts', process.env.QOR_GAME_PEER_ACCOUNTS || '');
// Tutorial steps every player has done (comma-separated step identifiers), as the login's "ftue".
const tutorialDone = option('ftue-done', '').split(',').filter((id) => id);
// The accounts file also keeps the players' world, under WORLD_KEY (no publisher token looks so).
const WORLD_KEY = '#world';
let accounts = {};
let savedWorld = null;
try {
  if (accountsFile) accounts = JSON.parse(fs.readFileSync(accountsFile, 'utf8'));
  if (!accounts || typeof accounts !== 'object' || Array.isArray(accounts)) accounts = {};
} catch (e) {
  accounts = {};
}
if (accounts[WORLD_KEY]) {
  savedWorld = accounts[WORLD_KEY];
  delete accounts[WORLD_KEY];
}

function saveAccounts() {
  if (!accountsFile) return;
  const temporary = accountsFile + '.tmp';
  fs.writeFileSync(temporary, JSON.stringify({ ...accounts, [WORLD_KEY]: world.save() }));
  fs.renameSync(temporary, accountsFile);
}

function paramOf(record, key) {
  const p = record.params.find((x) => x[0] === key);
  return p ? p[1] : '';
}

function failure(errcode, message) {
  return JSON.stringify({ optcode: 'false', errcode: String(errcode), message });
}

// The account of a player id, or null.
function accountOfId(uid) {
  return Object.values(accounts).find((a) => String(a.userId) === String(uid)) || null;
}

// The players' world (world.js): fresh players start from the fixtures and the sample static data.
const staticSql = option('static-sql', path.join(__dirname, '..', '..', '..', 'data', 'static_data.sql'));
const tables = staticData.load(staticSql);
// POST /__control/static {"sql"}: every table the SQL text creates stands in for the sample's of
// that name (prices, rewards, tasks and sign-in days as a test's own database has them), the
// others stay; a reset brings back the sample's. Players made afterwards start from them.
function takeStaticTables(sql) {
  Object.assign(tables, staticData.parse(sql));
}
function restoreStaticTables() {
  for (const name of Object.keys(tables)) delete tables[name];
  Object.assign(tables, staticData.load(staticSql));
}
function fixtureJson(name) {
  const [module, action] = name.split('.');
  try { return JSON.parse(fixtureFor(module, action)); } catch (e) { return null; }
}
// The heroes a fresh player holds besides the fixture's two cards (--starting-heroes ID,... or
// "none"): by default, in a world kept in an accounts file (the one scripts/run and the client
// runs play), the heroes whose skills no enemy team shows; none where tests read the fixtures.
// The last ten cast only at a moment the enemy teams seldom meet (an aimed or answering skill, a
// swap, a hit or a critical one): the skill cards tours field them.
const SAMPLE_STARTING_HEROES = [1117, 1123, 1128, 1145, 1146, 1147, 1150, 1153, 1154, 1157, 1159, 1167, 1168, 1171, 1173,
  1116, 1125, 1134, 1152, 1169, 1107, 1127, 1170, 1141, 1160];
const startingHeroes = (() => {
  const given = option('starting-heroes', null);
  if (given === null) return accountsFile ? SAMPLE_STARTING_HEROES : [];
  return given.split(',').map((id) => parseInt(id, 10)).filter((id) => id > 0);
})();
// The monsters of wild explorations in the same sample world (--wild-heroes ID,... or "none"): the
// heroes of the skill classes 6 to 76, so that explorations meet skills of every kind.
const wildHeroes = (() => {
  const given = option('wild-heroes', null);
  // Hero 1100 + n carries skill n (48 has no class, and no hero).
  if (given === null) return accountsFile ? Array.from({ length: 71 }, (_, i) => 1106 + i).filter((id) => id !== 1148) : [];
  return given.split(',').map((id) => parseInt(id, 10)).filter((id) => id > 0);
})();
// The world's rules, all of them on as a real server keeps them: --no-RULE turns one off for a
// run that needs it off on purpose, --RULE on again (the last given wins).
const RULE_DEFAULTS = { 'refuse-short-funds': true, 'charge-draws': true, 'open-first-dungeon': true,
                        'refuse-unknown-cards': true, 'refuse-locked-mop-ups': true, 'filter-fixture-listings': true };
const ruleOn = (name) => {
  const at = Math.max(process.argv.lastIndexOf('--' + name), process.argv.lastIndexOf('--no-' + name));
  return at < 0 ? RULE_DEFAULTS[name] : process.argv[at] === '--' + name;
};
const rules = { funds: ruleOn('refuse-short-funds'), drawPrices: ruleOn('charge-draws'),
                firstDungeon: ruleOn('open-first-dungeon'), heldOnly: ruleOn('refuse-unknown-cards'),
                lockedMopUps: ruleOn('refuse-locked-mop-ups'), filterListings: ruleOn('filter-fixture-listings') };
const worldOptions = {
  rules, vipDiamond: parseInt(option('vip-diamond', '0'), 10),
  fixture: fixtureJson, tables, energy: parseInt(option('energy', '30'), 10), startingHeroes, wildHeroes,
  accountOf: (uid) => accountOfId(uid),
  onMail: (uid, mail, box) => pushToPomelo({ uid, route: 'onNOTIFY',
    body: { type: 'email', content: JSON.stringify({ [box]: [mail] }) } }),
};
const world = createWorld(worldOptions);
world.load(savedWorld);

// The player a request is about: its "userId", else the first account's.
function playerOf(record) {
  return paramOf(record, 'userId') || world.DEFAULT_PLAYER;
}

// The player's energy (--energy, 30) and experience (a control override's, the account's, else
// --exp, 0) at login, the gems bought so far that set the VIP level (--vip-diamond, 0) and the
// free mop-ups left today (--free-mopups, none reported).
const loginEnergy = parseInt(option('energy', '30'), 10);
const loginExp = parseInt(option('exp', '0'), 10);
// The gems the player bought, which give its VIP level: --vip-diamond, or POST /__control/player
// {"vipDiamond": N} until reset.
const startVipDiamond = parseInt(option('vip-diamond', '0'), 10);
let vipDiamond = startVipDiamond;
function setVipDiamond(n) {
  vipDiamond = Math.min(2147483647, Math.max(0, Math.trunc(n)));
  worldOptions.vipDiamond = vipDiamond;
}
const freeMopUps = option('free-mopups', null) === null ? null : parseInt(option('free-mopups', '0'), 10);
// The world boss fights left today (--boss-fights, none reported).
const bossFights = option('boss-fights', null) === null ? null : parseInt(option('boss-fights', '0'), 10);

// The login's "vip": the day's counters given by the options, and the energy purchases left and
// made today at the VIP level (BuyEnergyLimit, BuyEnergyTimes), as vip/buyenergy counts them.
function vipCounters(uid) {
  const vip = {};
  const row = vipRow();
  if (row) {
    const bought = world.energyBuysToday(uid);
    vip.BuyEnergyLimit = String(Math.max(0, row.BuyEnergyLimit - bought));
    vip.BuyEnergyTimes = String(bought);
  }
  if (freeMopUps !== null) vip.FreeMopUpTimes = String(mopUpsOf(world.player(uid)).free);
  if (bossFights !== null) vip.FightBossLimit = String(bossFightsOf(world.player(uid)).left);
  return vip;
}

// A player's experience: what its won fights brought it (kept in the world), else the login's (a
// control override's, the account's, else --exp).
function playerExpOf(uid) {
  const kept = world.player(String(uid)).exp;
  if (kept !== undefined) return kept;
  if (playerExp !== null) return parseInt(playerExp, 10) || 0;
  const account = accountOfId(uid);
  return (account && parseInt(account.exp, 10)) || loginExp;
}

// What the login reply tells a player about itself; numbers travel as texts.
function loginData(account, newUser) {
  const own = world.loginFields(String(account.userId));
  return {
    userId: String(account.userId), tgId: String(account.tgId), token: account.token, db_number: '0',
    new_user: newUser ? '1' : '0', headId: String(account.headId), nickname: account.nickname,
    coin: '1000', dust: '0', exp: String(playerExpOf(account.userId)),
    energy: String(loginEnergy), diamond: '50',
    show_first_pay: '0',
    cardNum: '60', itemNum: '80', energyCountDown: '0', dayFirstLogin: newUser ? '1' : '0',
    add_friend_interval: '0', isTeamLeader: '0', teamId: '0', corps_level_id: '0', corps_coins: '0',
    corps_times: '0', rank_score: '0', fest: '0', activity: '0', rmb_yuanbao: String(vipDiamond),
    vip: vipCounters(String(account.userId)),
    pvp_begin_time1: '0', pvp_end_time1: '0', pvp_begin_time2: '0', pvp_end_time2: '0',
    commander: [{ id: '7001', cid: '3', group_id: '1' }], gems: { 1: '2' }, potion: { 1: '1' },
    material: { 1: '5' }, equip: [['8001', '101', '0']], weapon: [['9001', '1', '0']],
    profession_type: '5', profession_exp: '120',
    Config: {}, ftue: Object.fromEntries(tutorialDone.map((id, i) => [String(i + 1), id])),
    ...own,
    ...corpsLoginFields(account.userId),
    ...dailyLoginFields(),
  };
}

function userLogin(res, record) {
  const account = accounts[paramOf(record, 'p_token')];
  if (!account) return send(res, 200, failure(150001, 'no role'));
  send(res, 200, JSON.stringify({ optcode: 'true', errcode: '0', data: loginData(account, false) }));
}

function userRegister(res, record) {
  const token = paramOf(record, 'p_token');
  const nickname = paramOf(record, 'nickname');
  const headId = parseInt(paramOf(record, 'headId'), 10);
  if (!token) return send(res, 200, failure(10002, 'no token'));
  if (accounts[token]) return send(res, 200, failure(150003, 'role exists'));
  if (!nickname || !(headId > 0)) return send(res, 200, failure(10002, 'bad role'));
  if (Object.values(accounts).some((a) => a.nickname === nickname)) {
    return send(res, 200, failure(150002, 'nickname taken'));
  }
  const userId = 1000 + Object.keys(accounts).length + 1;
  const account = { userId, tgId: userId + 50000, token: `session-${userId}`, nickname, headId };
  accounts[token] = account;
  saveAccounts();
  send(res, 200, JSON.stringify({ optcode: 'true', errcode: '0', data: loginData(account, true) }));
}

// The silent login of a new day answers what the login does.
function userAutoLogin(res, record) {
  const account = accounts[paramOf(record, 'p_token')];
  if (!account) return send(res, 200, failure(150001, 'no role'));
  send(res, 200, JSON.stringify({ optcode: 'true', errcode: '0', data: loginData(account, false) }));
}

actionHandlers['user/login'] = userLogin;
actionHandlers['user/autoLogin'] = userAutoLogin;
actionHandlers['user/register'] = userRegister;

// ---- Dungeon fights and mop-ups ----------------------------------------------------------------
// The peer keeps the player's energy (the login's) and charges each level its own energy a fight
// or a sweep (DungeonLevels "Energy" of the request's guanka_id, 6 for a level the static data
// lacks), as the client prices it; --level-energy N charges every level N instead. It refuses a
// fight or mop-up without the energy (160101) and, with --bag-full, for a full bag (160102). A
// mop-up answers one sweep of fixtures/dungeon.pkrush.json per time asked; dungeon/pk answers
// fixtures/dungeon.pk.json.
const LEVEL_ENERGY = 6;
const levelEnergyOption = option('level-energy', 'levels');
const bagFull = process.argv.includes('--bag-full');
function levelEnergyOf(record) {
  return energyOfLevel(paramOf(record, 'guanka_id'));
}
function energyOfLevel(levelId) {
  if (levelEnergyOption !== 'levels') return parseInt(levelEnergyOption, 10);
  const id = parseInt(levelId, 10);
  const row = ((tables.DungeonLevels && tables.DungeonLevels.rows) || []).find((r) => r.LevelID === id);
  return row && Number.isInteger(row.Energy) && row.Energy >= 0 ? row.Energy : LEVEL_ENERGY;
}
function dungeonRefusal(p, energy) {
  if (bagFull) return failure(160102, 'bag full');
  if (p.energy < energy) return failure(160101, 'no energy');
  return null;
}

// The day's free mop-ups (--free-mopups, else the VIP level's FreeMopUpTimes); a sweep past them
// costs a gem. A VIP level without mop-ups (EnableMopUp), or without ten at once (EnableMopUpTen),
// is refused with 130017.
const MOPUP_LOCKED = 130017;
function vipRow() {
  const list = (tables.VipData && tables.VipData.rows) || [];
  return list.filter((r) => r.Diamond <= vipDiamond).sort((a, b) => b.Lev - a.Lev)[0] || null;
}
function mopUpsOf(p) {
  const day = new Date().toISOString().slice(0, 10);
  if (!p.mopUps || p.mopUps.day !== day) {
    const row = vipRow();
    p.mopUps = { day, free: freeMopUps !== null ? freeMopUps : (row ? row.FreeMopUpTimes : 0) };
  }
  return p.mopUps;
}
function mopUpRefusal(p, times) {
  const row = vipRow();
  if (rules.lockedMopUps && row && (!row.EnableMopUp || (times > 1 && !row.EnableMopUpTen))) {
    return failure(MOPUP_LOCKED, 'mop-up not enabled');
  }
  const paid = Math.max(0, times - mopUpsOf(p).free);
  const short = world.shortOf(p, { cash: paid });
  return short ? JSON.stringify(short) : null;
}

function dungeonPk(res, record) {
  const p = world.player(playerOf(record));
  const energy = levelEnergyOf(record);
  const refused = dungeonRefusal(p, energy);
  if (refused) return send(res, 200, refused);
  world.charge(p, { energy });
  saveAccounts();
  send(res, 200, fixtureFor(record.module, record.action));
}

function dungeonPkRush(res, record) {
  const times = parseInt(paramOf(record, 'times'), 10);
  if (!(times >= 1 && times <= 10)) return send(res, 200, failure(10002, 'bad times'));
  const p = world.player(playerOf(record));
  const energy = times * levelEnergyOf(record);
  const refused = dungeonRefusal(p, energy) || mopUpRefusal(p, times);
  if (refused) return send(res, 200, refused);
  world.charge(p, { energy });
  const mopUps = mopUpsOf(p);
  world.charge(p, { cash: Math.max(0, times - mopUps.free) });
  mopUps.free = Math.max(0, mopUps.free - times);
  saveAccounts();
  let sweep;
  try {
    sweep = JSON.parse(fixtureFor(record.module, record.action)).data[0];
  } catch (e) {
    sweep = { coins: '0', exp: '0', dust: '0' };
  }
  const data = Array.from({ length: times }, () => sweep);
  send(res, 200, JSON.stringify({ optcode: 'true', errcode: '0', data }));
}

// A wild dungeon's mop-up (monster/PkRush), as the client counts it: the dungeon's energy cost
// (WildConf "energy", none below 1) once, and one of the day's free mop-ups or else a gem; refused
// without them (160101, 130011), and at a VIP level without dungeon mop-ups (EnableDungeonMopUp,
// 130017). It answers the fixture's sweep.
function wildPkRush(res, record) {
  const p = world.player(playerOf(record));
  const dungeon = parseInt(paramOf(record, 'dungeon_id'), 10);
  const conf = ((tables.WildConf && tables.WildConf.rows) || []).find((r) => r.id === dungeon);
  const energy = conf && conf.energy >= 1 ? conf.energy : 0;
  const row = vipRow();
  if (rules.lockedMopUps && row && !row.EnableDungeonMopUp) return send(res, 200, failure(MOPUP_LOCKED, 'mop-up not enabled'));
  const mopUps = mopUpsOf(p);
  const price = { energy, cash: mopUps.free > 0 ? 0 : 1 };
  if (p.energy < energy) return send(res, 200, failure(160101, 'no energy'));
  const short = world.shortOf(p, price);
  if (short) return send(res, 200, JSON.stringify(short));
  world.charge(p, price);
  mopUps.free = Math.max(0, mopUps.free - 1);
  saveAccounts();
  send(res, 200, fixtureFor(record.module, record.action));
}

// A world-boss fight (boss/hitBossBefore) takes one of the day's boss fights: --boss-fights, else
// the VIP level's FightBossLimit; with none left it is refused (130016). It answers its fixture.
const NO_BOSS_FIGHTS = 130016;
function bossFightsOf(p) {
  const day = new Date().toISOString().slice(0, 10);
  if (!p.bossFights || p.bossFights.day !== day) {
    const row = vipRow();
    p.bossFights = { day, left: bossFights !== null ? bossFights : (row ? row.FightBossLimit : null) };
  }
  return p.bossFights;
}
function bossFight(res, record) {
  const fights = bossFightsOf(world.player(playerOf(record)));
  // Without a VIP table and without --boss-fights the fights are not counted.
  if (fights.left !== null) {
    if (!(fights.left > 0)) return send(res, 200, failure(NO_BOSS_FIGHTS, 'no boss fights left today'));
    fights.left -= 1;
    saveAccounts();
  }
  send(res, 200, fixtureFor(record.module, record.action));
}

actionHandlers['dungeon/pk'] = dungeonPk;
actionHandlers['boss/hitBossBefore'] = bossFight;
actionHandlers['monster/PkRush'] = wildPkRush;
actionHandlers['dungeon/pkrush'] = dungeonPkRush;

// ---- end of login and registration ----------------------------------------------------------

// ---------------------------------------------------------------------------------------------

// Answers with a fault of the override's mode instead of body (the reply it would have sent);
// false when the mode is none of the faults.
function faulty(req, res, o, body, type) {
  const bytes = Buffer.from(body);
  switch (o.mode) {
    case 'close': req.socket.destroy(); return true;
    case 'garbage': send(res, 200, '<html>not json'); return true;
    case 'stall': stalled.push(res); return true;
    case 'status': {
      const page = '<html><body>server error</body></html>';
      res.writeHead(o.status || 500, { 'Content-Type': 'text/html', 'Content-Length': page.length });
      res.end(page);
      return true;
    }
    case 'cut':
      res.writeHead(200, { 'Content-Type': type, 'Content-Length': bytes.length });
      res.write(bytes.subarray(0, bytes.length >> 1), () => req.socket.destroy());
      return true;
    case 'trickle': {
      res.writeHead(200, { 'Content-Type': type, 'Content-Length': bytes.length });
      stalled.push(res);
      let at = 0;
      const step = () => {
        if (res.destroyed || req.socket.destroyed) return;
        if (at >= bytes.length) { res.end(); return; }
        res.write(bytes.subarray(at, at + 1));
        at += 1;
        setTimeout(step, o.interval || 2000);
      };
      step();
      return true;
    }
    case 'huge': {
      const filler = 'x'.repeat(Math.max(0, (o.bytes || 0) - 52));
      const text = JSON.stringify({ optcode: 'true', errcode: '0', data: { filler } }).padEnd(o.bytes || 0);
      res.writeHead(200, o.nolength ? { 'Content-Type': type } : { 'Content-Type': type, 'Content-Length': Buffer.byteLength(text) });
      res.end(text);
      return true;
    }
    default: return false;
  }
}

// ---- Corps ----------------------------------------------------------------------------------
// The corps are kept in code: two corps stand from the start (301 "Iron Wolves", led by 9001,
// and 302 "Dawn Riders", led by 9003), each player ("userId" of the request) belongs to at most
// one, and a new corps receives two applications at once (9101 "Rook", 9102 "Mira") so that its
// leader has something to answer. Names are unique (600201); a player already in a corps cannot
// found another or apply (600202); an unknown corps cannot be applied to (600230); a corps whose
// leader is no account takes an applicant at once; a search without a result fails without
// "data"; kicking and appointing are the leader's (600250). Each corps has its dungeon progress
// ("corpsLevelId", which the login reports as "corps_level_id"): Iron Wolves past every level of
// the sample unlock table, Dawn Riders past the first, a new corps at none.
// The corps live in the world's state under "corps" ({list, of, nextId}), so that the accounts
// file keeps them with it and /__control/world shows them; a reset of the world restores the two.

function corpsMember(id, name, headId, teamId, extra) {
  return Object.assign({ MemberID: String(id), MemberName: name, HeadId: String(headId), TeamID: String(teamId),
                         Exp: '300', rankScore: '0', LastLoginTime: '120' }, extra || {});
}

// A player of the world as a member record: an account by its nickname and head.
function memberOf(uid, teamId, extra) {
  const who = world.personOf(uid) || { name: 'Player' + uid, headId: 1, exp: 300 };
  return corpsMember(uid, who.name, who.headId, teamId, Object.assign({ Exp: String(who.exp || 300) }, extra || {}));
}

function freshCorps() {
  return {
    list: {
      301: { TeamID: '301', TeamName: 'Iron Wolves', LeaderID: '9001', Rank: '3', TeamFight: '12000', Notice: '',
             MaxMembers: '10', corpsLevelId: '40005', applicants: [],
             members: [corpsMember(9001, 'Garrow', 4, 301), corpsMember(9002, 'Tess', 5, 301)] },
      302: { TeamID: '302', TeamName: 'Dawn Riders', LeaderID: '9003', Rank: '8', TeamFight: '7000', Notice: 'Be brave',
             MaxMembers: '5', corpsLevelId: '40002', applicants: [], members: [corpsMember(9003, 'Ilse', 6, 302)] },
    },
    of: { 9001: '301', 9002: '301', 9003: '302' },
    nextId: 501,
  };
}

function corpsState() {
  const state = world.save();
  if (!state.corps) state.corps = freshCorps();
  return state.corps;
}
function resetCorps() {
  world.save().corps = freshCorps();
}

// The corps of a player id, or null.
function corpsOfPlayer(uid) {
  const { list, of } = corpsState();
  return of[String(uid)] ? list[of[String(uid)]] || null : null;
}

// The player joins the corps as a plain member (leaving none: the callers check); its
// applications to every corps go.
function joinCorps(uid, corps) {
  for (const c of Object.values(corpsState().list)) c.applicants = c.applicants.filter((a) => a.MemberID !== String(uid));
  if (!corps.members.some((m) => m.MemberID === String(uid))) corps.members.push(memberOf(uid, corps.TeamID));
  corpsState().of[String(uid)] = corps.TeamID;
}

// The login's corps fields of a player: its corps, whether it leads it, the corps' progress.
function corpsLoginFields(uid) {
  const corps = corpsOfPlayer(uid);
  if (!corps) return { teamId: '0', isTeamLeader: '0', corps_level_id: '0' };
  return { teamId: corps.TeamID, isTeamLeader: corps.LeaderID === String(uid) ? '1' : '0',
           corps_level_id: corps.corpsLevelId || '0' };
}

// POST /__control/player {"uid", "corps": id}: the player joins that corps (leaving its own); "0"
// leaves. False for an unknown corps.
function placeInCorps(uid, corpsId) {
  const id = String(corpsId);
  const target = corpsState().list[id];
  if (id !== '0' && !target) return false;
  const own = corpsOfPlayer(uid);
  if (own && own !== target) leaveCorps(uid, own);
  if (target) joinCorps(uid, target);
  return true;
}

function leaveCorps(uid, corps) {
  const { list, of } = corpsState();
  corps.members = corps.members.filter((m) => m.MemberID !== String(uid));
  corps.applicants = corps.applicants.filter((a) => a.MemberID !== String(uid));
  delete of[String(uid)];
  if (corps.members.length === 0) delete list[corps.TeamID];
  else if (corps.LeaderID === String(uid)) corps.LeaderID = corps.members[0].MemberID;
}

// The coins a corps costs to found: "corps_gold" of the static data's StaticData table.
function corpsPrice() {
  const row = ((tables.StaticData && tables.StaticData.rows) || []).find((r) => r.key === 'corps_gold');
  return row ? Math.max(0, parseInt(row.value, 10) || 0) : 0;
}

function corpsOk(res, data) {
  send(res, 200, JSON.stringify(data === undefined ? { optcode: 'true', errcode: '0' }
    : { optcode: 'true', errcode: '0', data }));
}

function corpsInfo(corps) {
  const { applicants, members, corpsLevelId, ...info } = corps;
  return Object.assign(info, { OnlineMembers: String(members.length), TeamMembers: members });
}

function playerCorps(record) {
  return corpsOfPlayer(paramOf(record, 'userId'));
}

function noCorpsRecord() {
  return { TeamID: '0', recommend: Object.values(corpsState().list).map((c) => ({
    TeamID: c.TeamID, name: c.TeamName, maxMember: c.MaxMembers, Rank: c.Rank })) };
}

function corpsIndex(res, record) {
  const corps = playerCorps(record);
  corpsOk(res, corps ? { TeamID: corps.TeamID, CorpsInfo: corpsInfo(corps) } : noCorpsRecord());
}

// A corps level's status (corps/getdungeoninfo): the corps' dungeon progress and its boss at full
// HP ("is_full"), no cooldown and no members' heads; without a corps 600230. The local server keeps
// no boss damage between fights: every fight meets the boss fresh.
function corpsDungeonInfo(res, record) {
  const corps = playerCorps(record);
  if (!corps) return send(res, 200, failure(600230, 'no corps'));
  corpsOk(res, { corps_level_id: corps.corpsLevelId || '0', is_full: true, cd_time: '0', Player: [] });
}

function corpsCreate(res, record) {
  const uid = paramOf(record, 'userId');
  const name = paramOf(record, 'TeamName');
  const corps = corpsState();
  if (corps.of[uid]) return send(res, 200, failure(600202, 'already in a corps'));
  if (!name || Object.values(corps.list).some((c) => c.TeamName === name)) {
    return send(res, 200, failure(600201, 'name taken'));
  }
  // Founding costs the static data's "corps_gold" coins, refused when the founder has less.
  const founder = world.player(uid || world.DEFAULT_PLAYER);
  const short = world.shortOf(founder, { coins: corpsPrice() });
  if (short) return send(res, 200, JSON.stringify(short));
  world.charge(founder, { coins: corpsPrice() });
  const id = String(corps.nextId++);
  corps.list[id] = { TeamID: id, TeamName: name, LeaderID: uid, Rank: '99', TeamFight: '1000', Notice: '',
                     MaxMembers: '5', corpsLevelId: '0', members: [memberOf(uid, id)],
                     applicants: [corpsMember(9101, 'Rook', 7, id, { Level: '12' }),
                                  corpsMember(9102, 'Mira', 8, id, { Level: '15' })] };
  corps.of[uid] = id;
  corpsOk(res, { TeamID: id, CorpsInfo: corpsInfo(corps.list[id]) });
}

function corpsSearch(res, record) {
  const byId = record.params.some((p) => p[0] === 'TeamID');
  const wanted = byId ? paramOf(record, 'TeamID') : paramOf(record, 'TeamName');
  const corps = Object.values(corpsState().list).find((c) => (byId ? c.TeamID === wanted : c.TeamName === wanted));
  if (!corps) return send(res, 200, failure(600240, 'no such corps'));
  const leader = corps.members.find((m) => m.MemberID === corps.LeaderID) || corps.members[0] || {};
  corpsOk(res, { TeamID: corps.TeamID, name: corps.TeamName, OnlineMembers: String(corps.members.length),
                 MaxMembers: corps.MaxMembers, Rank: corps.Rank, TeamFight: corps.TeamFight,
                 HeadId: leader.HeadId || '1', MemberName: leader.MemberName || '' });
}

function corpsInvite(res, record) {
  const uid = paramOf(record, 'userId');
  const corps = corpsState().list[paramOf(record, 'TeamID')];
  if (!corps) return send(res, 200, failure(600230, 'no such corps'));
  if (corpsOfPlayer(uid)) return send(res, 200, failure(600202, 'already in a corps'));
  // A leader who is no account (one of the world's people) takes the applicant at once.
  if (!accountOfId(corps.LeaderID)) joinCorps(uid, corps);
  else if (!corps.applicants.some((a) => a.MemberID === uid)) corps.applicants.push(memberOf(uid, corps.TeamID));
  corpsOk(res);
}

function corpsLed(res, record) {
  const corps = playerCorps(record);
  if (!corps || corps.LeaderID !== paramOf(record, 'userId')) {
    send(res, 200, failure(600250, 'not the leader'));
    return null;
  }
  return corps;
}

function corpsMyMessage(res, record) {
  const corps = corpsLed(res, record);
  if (corps) corpsOk(res, corps.applicants);
}

function corpsFeedback(res, record) {
  const corps = corpsLed(res, record);
  if (!corps) return;
  const id = paramOf(record, 'mubiaoId');
  const at = corps.applicants.findIndex((a) => a.MemberID === id);
  if (at < 0) return send(res, 200, failure(600251, 'no such application'));
  const [applicant] = corps.applicants.splice(at, 1);
  if (paramOf(record, 'Accept') === '1') {
    corps.members.push(applicant);
    joinCorps(id, corps);
  }
  corpsOk(res);
}

function corpsKick(res, record) {
  const corps = corpsLed(res, record);
  if (!corps) return;
  const id = paramOf(record, 'FriendID');
  corps.members = corps.members.filter((m) => m.MemberID !== id);
  delete corpsState().of[id];
  corpsOk(res);
}

function corpsAppoint(res, record) {
  const corps = corpsLed(res, record);
  if (!corps) return;
  const id = paramOf(record, 'FriendID');
  if (!corps.members.some((m) => m.MemberID === id)) return send(res, 200, failure(600252, 'not a member'));
  corps.LeaderID = id;
  corpsOk(res);
}

function corpsQuit(res, record) {
  const uid = paramOf(record, 'userId');
  const corps = playerCorps(record);
  if (corps) leaveCorps(uid, corps);
  corpsOk(res, noCorpsRecord());
}

function corpsNotice(res, record) {
  const corps = corpsLed(res, record);
  if (!corps) return;
  corps.Notice = paramOf(record, 'Notice');
  corpsOk(res);
}

function corpsShowFriend(res, record) {
  const id = paramOf(record, 'FriendID');
  const corps = playerCorps(record);
  const member = corps && corps.members.find((m) => m.MemberID === id);
  if (!member) return send(res, 200, failure(600253, 'not a member'));
  corpsOk(res, { FriendInfo: { role_id: member.MemberID, user_name: member.MemberName, rankScore: member.rankScore,
                               is_friend: '0', fight_card_list: [] } });
}

// What a corps action changed goes to the accounts file with the rest of the world.
const keptInWorld = (handler) => (res, record) => { handler(res, record); saveAccounts(); };
Object.assign(actionHandlers, Object.fromEntries(Object.entries({
  'corps/index': corpsIndex, 'corps/create': corpsCreate, 'corps/search': corpsSearch,
  'corps/invite': corpsInvite, 'corps/MyMessage': corpsMyMessage, 'corps/feedback': corpsFeedback,
  'corps/kick': corpsKick, 'corps/appoint': corpsAppoint, 'corps/quit': corpsQuit,
  'corps/notice': corpsNotice, 'corps/showfriend': corpsShowFriend, 'corps/getdungeoninfo': corpsDungeonInfo,
}).map(([action, handler]) => [action, keptInWorld(handler)])));

// The actions the world answers (world.js), the corps' depot and shop by the corps of the code above.
const worldHandlers = Object.assign({}, world.handlers, world.corpsHandlers((uid) => corpsState().of[uid] || '0'));
// The player level of an experience: 1 and one more for every step of UserLevExp reached.
function levelOfExp(exp) {
  return 1 + ((tables.UserLevExp && tables.UserLevExp.rows) || []).filter((r) => r.LevExp <= exp).length;
}
// The currency rewards of the levels from..to (UserLevelUpData type 1: 1 coins, 2 dust, 4 gems,
// 5 energy), credited as the client credits them when its level-up popup shows them.
const LEVEL_REWARD_KINDS = { 1: 'coins', 2: 'dust', 4: 'cash', 5: 'energy' };
function creditLevelRewards(p, from, to) {
  for (const r of (tables.UserLevelUpData && tables.UserLevelUpData.rows) || []) {
    const key = LEVEL_REWARD_KINDS[r.awrad_id_unlock];
    if (r.type === 1 && key && r.level >= from && r.level <= to) world.credit(p, key, r.award_count);
  }
}
// A won dungeon fight (dungeon/pkAfter) gives the player as much experience as the fight's energy
// (--level-energy); the world keeps it, credits the rewards of the levels it reaches, and the
// reply reports the new total as "user_exp".
const recordFight = worldHandlers['dungeon/pkAfter'];
worldHandlers['dungeon/pkAfter'] = (uid, q, body) => {
  const reply = recordFight(uid, q, body);
  if (!(q.is_win === '1' || q.is_win === 'true') || !reply || reply.optcode !== 'true') return reply;
  const p = world.player(String(uid));
  const before = playerExpOf(uid);
  p.exp = before + energyOfLevel(q.guanka_id);
  creditLevelRewards(p, levelOfExp(before) + 1, levelOfExp(p.exp));
  const data = reply.data && typeof reply.data === 'object' && !Array.isArray(reply.data) ? reply.data : {};
  return Object.assign({}, reply, { data: Object.assign({}, data, { user_exp: String(p.exp) }) });
};

// The corps board of the rankings: corps by fight strength, the player's own corps' place.
function corpsBoard(uid) {
  const { list: corpsList, of: corpsOf } = corpsState();
  const list = Object.values(corpsList).sort((a, b) => parseInt(b.TeamFight, 10) - parseInt(a.TeamFight, 10) ||
                                                      parseInt(a.TeamID, 10) - parseInt(b.TeamID, 10));
  const at = list.findIndex((c) => c.TeamID === corpsOf[uid]);
  return { rank: String(at + 1), list: list.map((c) => ({ id: c.TeamID, name: c.TeamName, exp: '0', fight_score: c.TeamFight })) };
}
worldHandlers['rank/list'] = (uid) => ({ optcode: 'true', errcode: '0', data: world.rankList(uid, corpsBoard) });
// The arenas' standings, card lists and battle records (arena.js).
Object.assign(worldHandlers, arenaHandlers(world, fixtureJson, () => Math.floor(Date.now() / 1000)));

// Pushes through the Pomelo peer's control port (--pomelo-control, QOR_POMELO_CONTROL_PORT), when
// one is given: {uid (or "*" for every player), route, body}. Nothing waits for it.
const pomeloControl = parseInt(option('pomelo-control', process.env.QOR_POMELO_CONTROL_PORT || '0'), 10);
function postToPomelo(controlPath, message) {
  if (!pomeloControl) return;
  const body = JSON.stringify(message);
  const q = http.request({ host: '127.0.0.1', port: pomeloControl, path: controlPath, method: 'POST',
                           headers: { 'Content-Length': Buffer.byteLength(body) } }, (r) => r.resume());
  q.on('error', () => {});
  q.end(body);
}
const pushToPomelo = (message) => postToPomelo('/__control/push', message);
// The world's people who are no account answer private chat messages themselves on the Pomelo
// peer (its stand-ins), which learns them once when this server starts.
const announcePeople = () => postToPomelo('/__control/people', { people: world.people() });

function answer(req, res, record) {
  if (lostReply && (lostReply.route === null || lostReply.route === `${record.module}/${record.action}`)) {
    res.lostMode = record.lost = lostReply.mode;
    lostReply = null;
  }
  const o = overrides[`${record.module}/${record.action}`];
  if (o && o.mode && faulty(req, res, o, o.reply ? JSON.stringify(o.reply) : fixtureFor(record.module, record.action),
    'application/json')) return;
  if (o && o.raw !== undefined) { send(res, 200, o.raw); return; }
  if (o && o.reply !== undefined) { send(res, 200, JSON.stringify(o.reply)); return; }
  const handler = actionHandlers[`${record.module}/${record.action}`];
  if (handler) return handler(res, record);
  const kept = worldHandlers[`${record.module}/${record.action}`];
  if (kept) {
    const query = {};
    for (const [k, v] of record.params) if (!(k in query)) query[k] = v;
    let reply;
    try {
      reply = kept(playerOf(record), query, record.body);
    } catch (e) {
      process.stderr.write(`game server: ${record.module}/${record.action}: ${e.stack}\n`);
      reply = JSON.parse(failure(10001, 'server error'));
    }
    saveAccounts();
    return send(res, 200, JSON.stringify(reply));
  }
  send(res, 200, fixtureFor(record.module, record.action));
}

// A player's first login of the day (POST /__control/player {"dayFirstLogin": "1", "news": [...]}):
// the login reply says so and announces the news entries given; a reset forgets them.
let dailyLogin = {};
function takeDailyLogin(o) {
  if (o.dayFirstLogin !== undefined) dailyLogin.dayFirstLogin = String(o.dayFirstLogin);
  if (Array.isArray(o.news)) dailyLogin.news = o.news;
}
function dailyLoginFields() {
  return { ...dailyLogin };
}

// What a tour prepares of a player's map and journey (POST /__control/player, for "uid" else the
// first account's player): its dungeon progress ({"progress": [map/index entries]}), the
// explorations made of each wild dungeon ({"wildDraws": {dungeon id: count}}), the world boss's HP
// ({"worldBoss": {"hp": N, "maxHP": N}}), items added to its stacks ({"stacks": {"4": {"2": 3}}}),
// its journey's components as card/setcardcomponents keeps them ({"journey": ""}: none runs) and
// its first group's cards in their slots ({"group": [card id, ...]}, as group/set keeps them) and
// the levels of its cards and the weapons they wear ({"cards": [{"id", "level", "skill", "weapon"}]})
// its crafting profession ({"profession": 0 none, 5, 6 or 7}) and the steps of its event goals
// ({"eventSteps": {goal id: step}}).
function takeMapState(o) {
  const uid = o.uid !== undefined ? String(o.uid) : world.DEFAULT_PLAYER;
  if (o.progress !== undefined) world.setProgress(uid, o.progress);
  if (o.wildDraws && typeof o.wildDraws === 'object') world.setWildDraws(uid, o.wildDraws);
  if (Array.isArray(o.cards)) world.setCards(uid, o.cards);
  if (o.profession !== undefined) world.setProfession(uid, o.profession);
  if (o.eventSteps && typeof o.eventSteps === 'object') world.setEventSteps(uid, o.eventSteps);
  if (o.collection && typeof o.collection === 'object') world.setCollection(uid, o.collection);
  if (o.tasks && typeof o.tasks === 'object') world.setTasks(uid, o.tasks);
  if (o.signIn && typeof o.signIn === 'object') world.setSignIn(uid, o.signIn);
  if (o.worldBoss && typeof o.worldBoss === 'object') world.setWorldBoss(o.worldBoss);
  if (o.stacks && typeof o.stacks === 'object') world.addStacks(uid, o.stacks);
  if (typeof o.journey === 'string') world.handlers['card/setcardcomponents'](uid, { components: o.journey });
  if (Array.isArray(o.group)) world.handlers['group/set'](uid, { level: '1', cards: o.group.map(String).join(',') });
}

// The pictures of notices and offers: fixtures/images/<name>, a safe name only.
function serveImage(pathname, res) {
  const name = pathname.slice('/images/'.length);
  if (!/^[A-Za-z0-9_.-]+$/.test(name) || name.startsWith('.')) return send(res, 404, '{}');
  fs.readFile(path.join(fixtureDir, 'images', name), (err, bytes) => {
    if (err) return send(res, 404, '{}');
    res.writeHead(200, { 'Content-Type': 'image/png', 'Content-Length': bytes.length });
    res.end(bytes);
  });
}

// The experience the login reports in place of the account's: a test raises it to reach the
// features of higher levels; null keeps the account's.
let playerExp = null;

// POST /__control/auction {"seller", "ItemType", "ID", "ItemID", "Count", "Price", "age", "buyer"}:
// a listing the seller put up age seconds ago, bought by the buyer when one is named.
function controlAuction(res, body) {
  let o;
  try { o = JSON.parse(body.toString('utf8')); } catch (e) { return send(res, 400, '{"error":"bad json"}'); }
  if (!o || typeof o !== 'object') return send(res, 400, '{"error":"not an object"}');
  const made = world.postListing(o);
  if (made.failed) return send(res, 409, JSON.stringify(made.failed));
  saveAccounts();
  return send(res, 200, JSON.stringify(made));
}

function control(req, res, url, body) {
  if (url.pathname === '/__control/requests') return send(res, 200, JSON.stringify(requests));
  if (url.pathname === '/__control/reset') {
    dailyLogin = {};
    requests = [];
    overrides = {};
    lostReply = null;
    restoreStaticTables();
    world.reset();
    resetCorps();
    saveAccounts();
    playerExp = null;
    setVipDiamond(startVipDiamond);
    return send(res, 200, '{}');
  }
  if (url.pathname === '/__control/player') {
    let o;
    try { o = JSON.parse(body.toString('utf8')); } catch (e) { return send(res, 400, '{"error":"bad json"}'); }
    if (Number.isFinite(o.vipDiamond)) setVipDiamond(o.vipDiamond);
    takeDailyLogin(o);
    // Holdings of one player of the world ("uid", else the first account's).
    const p = world.player(o.uid !== undefined ? String(o.uid) : world.DEFAULT_PLAYER);
    // The experience every login reports from then on, in place of what fights brought.
    if (o.exp !== undefined) {
      playerExp = String(o.exp);
      for (const kept of Object.values(world.save().players)) delete kept.exp;
    }
    for (const field of ['coins', 'cash', 'dust', 'energy', 'corpsCoins', 'fightScore', 'rankScore', 'pvpScore']) {
      // Holdings stay within a 32-bit int, and none below zero.
      if (Number.isFinite(o[field])) p[field] = Math.min(2147483647, Math.max(0, Math.trunc(o[field])));
    }
    if (o.corps !== undefined && !placeInCorps(p.uid, o.corps)) return send(res, 400, '{"error":"no such corps"}');
    takeMapState(o);
    saveAccounts();
    return send(res, 200, '{}');
  }
  if (url.pathname === '/__control/static') {
    let o;
    try { o = JSON.parse(body.toString('utf8')); } catch (e) { return send(res, 400, '{"error":"bad json"}'); }
    if (!o || typeof o.sql !== 'string') return send(res, 400, '{"error":"no sql"}');
    takeStaticTables(o.sql);
    return send(res, 200, '{}');
  }
  if (url.pathname === '/__control/world') return send(res, 200, JSON.stringify(world.save()));
  // One player's holdings and progress at a glance (?uid=, else the first account's player).
  if (url.pathname === '/__control/holdings') {
    return send(res, 200, JSON.stringify(world.holdings(url.searchParams.get('uid') || world.DEFAULT_PLAYER)));
  }
  if (url.pathname === '/__control/lose') {
    let o;
    try { o = JSON.parse(body.toString('utf8') || '{}'); } catch (e) { return send(res, 400, '{"error":"bad json"}'); }
    if (!o || typeof o !== 'object') return send(res, 400, '{"error":"not an object"}');
    const mode = o.mode === undefined ? 'close' : o.mode;
    if (!['close', 'cut'].includes(mode)) return send(res, 400, '{"error":"mode is close or cut"}');
    lostReply = { route: o.module !== undefined ? `${o.module}/${o.action}` : null, mode };
    return send(res, 200, '{}');
  }
  if (url.pathname === '/__control/mail') {
    let o;
    try { o = JSON.parse(body.toString('utf8')); } catch (e) { return send(res, 400, '{"error":"bad json"}'); }
    if (!o || typeof o !== 'object') return send(res, 400, '{"error":"not an object"}');
    const mail = world.sendMail(o.to !== undefined ? String(o.to) : world.DEFAULT_PLAYER, o);
    saveAccounts();
    return send(res, 200, JSON.stringify({ emailId: mail.emailId }));
  }
  // POST /__control/event {"uid", "event", "info", "goal"}: a goal of one of the player's events
  // (world.js, setEventGoal), for example one whose reward is a card.
  if (url.pathname === '/__control/event') {
    let o;
    try { o = JSON.parse(body.toString('utf8')); } catch (e) { return send(res, 400, '{"error":"bad json"}'); }
    if (!o || typeof o !== 'object') return send(res, 400, '{"error":"not an object"}');
    const wrong = world.setEventGoal(o.uid !== undefined ? String(o.uid) : world.DEFAULT_PLAYER, o);
    if (wrong) return send(res, 400, JSON.stringify({ error: wrong }));
    saveAccounts();
    return send(res, 200, '{}');
  }
  if (url.pathname === '/__control/auction') return controlAuction(res, body);
  if (url.pathname === '/__control/override') {
    let o;
    try { o = JSON.parse(body.toString('utf8')); } catch (e) { return send(res, 400, '{"error":"bad json"}'); }
    // "mode" "none" drops the action's override: the world answers it again.
    if (o.mode === 'none') delete overrides[o.path || `${o.module}/${o.action}`];
    else overrides[o.path || `${o.module}/${o.action}`] = o;
    return send(res, 200, '{}');
  }
  send(res, 404, '{}');
}

// The body types a request may declare; a body of any other type, or of none, is refused (415).
const FORM_TYPE = 'application/x-www-form-urlencoded';
const BODY_TYPES = [FORM_TYPE, 'application/json'];

const server = http.createServer((req, res) => {
  const chunks = [];
  req.on('data', (c) => chunks.push(c));
  req.on('end', () => {
    const body = Buffer.concat(chunks);
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname.startsWith('/__control/')) return control(req, res, url, body);
    const rawQuery = req.url.includes('?') ? req.url.slice(req.url.indexOf('?') + 1) : '';
    if (url.pathname === '/serverlist') return serverListPage(rawQuery, res);
    if (url.pathname === '/qor.zip') return servePackage(req, res);
    if (url.pathname.startsWith('/images/')) return serveImage(url.pathname, res);

    const record = { path: url.pathname, method: req.method, enciphered: false, params: [],
                     signOk: false, module: '', action: '', body: '',
                     contentType: req.headers['content-type'] || '', fields: [] };
    // As a standard server stack reads a request: a body is taken only under a type it knows,
    // and a form body's fields only through the stock form parser.
    const mediaType = record.contentType.split(';')[0].trim().toLowerCase();
    if (body.length > 0 && !BODY_TYPES.includes(mediaType)) {
      record.error = 'unknown body type';
      requests.push(record);
      return send(res, 415, JSON.stringify({ optcode: 'false', errcode: '415',
        message: `a body of type "${record.contentType}" cannot be read` }));
    }
    let text = rawQuery;
    const fields = mediaType === FORM_TYPE ? new URLSearchParams(body.toString('latin1')) : null;
    if (fields) record.fields = [...fields.keys()];
    if (fields && fields.has('vxsecret')) {
      record.enciphered = true;
      try {
        text = decipher(fields.get('vxsecret'));
      } catch (e) {
        record.error = 'cannot decipher';
        requests.push(record);
        return send(res, 400, JSON.stringify({ optcode: 'false', errcode: '400', message: 'cannot decipher' }));
      }
    } else {
      record.body = body.toString('utf8');
    }
    record.params = parseQuery(text);
    record.module = (record.params.find((p) => p[0] === 'c') || ['', ''])[1];
    record.action = (record.params.find((p) => p[0] === 'a') || ['', ''])[1];
    record.signOk = signatureOk(text, record.params);
    requests.push(record);
    if (!record.signOk) {
      return send(res, 403, JSON.stringify({ optcode: 'false', errcode: '403', message: 'signature refused' }));
    }
    answer(req, res, record);
  });
});

server.listen(port, '127.0.0.1', () => {
  announcePeople();
  process.stdout.write(`listening ${server.address().port}\n`);
});

function stop() {
  for (const res of stalled) res.socket && res.socket.destroy();
  server.close(() => process.exit(0));
  setTimeout(() => process.exit(0), 500).unref();
}
process.on('SIGTERM', stop);
process.on('SIGINT', stop);
