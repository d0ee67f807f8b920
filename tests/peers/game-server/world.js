'use strict';
// The players' world of the local game server: what each player holds and has done, and what
// players share (the auction house, the corps' depots and shops), kept between requests and,
// through the server's accounts file, between runs. Every handler takes the player's key (the
// request's "userId", else DEFAULT_PLAYER) and the request's parameters and returns the reply
// object; server.js sends it. A fresh player starts from the fixtures' contents, so that a
// reply to a fresh player equals the fixture a test may have been written against.
//
// It refuses as a real server does: what the player cannot pay (coins, gems, dust, corps coins,
// energy, items) is refused with the code of what is short and nothing changes; no holding goes
// below zero nor above a 32-bit int; a card or item the player does not hold cannot be sold,
// listed, equipped, fed or sent; once-a-day and once-only claims are refused the second time.
// opts.rules can turn a rule off for a world test that needs it off on purpose (see createWorld).
const ERR = {
  BAD_PARAM: 10002, UNKNOWN_ID: 10004,
  NO_CARD: 120001, CARD_MAX: 120002, STAR_UP_PIECES: 120006,
  ALREADY_CLAIMED: 120030, NOT_FINISHED: 120031,
  LISTING_GONE: 160105, LISTING_SOLD: 160106, OWN_LISTING: 160107, NOT_YOURS: 160108, NOT_FINISHED_LISTING: 160109,
  NO_PLAYER: 180001, SELF: 180002, ALREADY_FRIEND: 180003, NO_REQUEST: 180005, NO_ENERGY_LEFT: 180009,
  MAIL_GONE: 190001, MAIL_TAKEN: 190002,
  NO_CORPS: 600260, GRID: 600261, GRID_EMPTY: 600262, PRODUCT: 600263, GRID_SHORT: 600264,
  PRODUCT_LIMIT: 130002, SIGNED: 120040,
  TRAINING_NEEDS: 120005, NO_ENERGY: 160101,
  NO_COINS: 130010, NO_GEMS: 130011, NO_DUST: 130012, NO_CORPS_COINS: 130013, NO_ITEMS: 130014,
  FREE_DRAW_USED: 130015, VIP_LEVEL: 160610,
};
// The largest number a holding may reach (the client reads them as 32-bit ints).
const INT_MAX = 2147483647;
// A number of the world within 0 and INT_MAX (a level or score, from a request or a fixture).
const bounded = (n, low = 0) => Math.min(INT_MAX, Math.max(low, Math.trunc(Number(n) || 0)));

const DEFAULT_PLAYER = '1001';
// Listings go on sale after waiting this long, then sell for two days.
const LISTING_WAIT = 300;
const LISTING_SALE = 172800;
const MAX_CARD_LEVEL = 120;
// A corps depot's grids, and the item types that are cards (heroes, equipment, weapons).
const DEPOT_GRIDS = 8;
const CARD_TYPES = [15, 24, 26];
// The gacha draws from these heroes (the static data's rows of them, else the whole range).
const GACHA_HEROES = [1106, 1176];
// The starting heroes (opts.startingHeroes) get these card ids, one after the other.
const FIRST_STARTING_CARD = 5201;
// The places of a group's front row: the first five of its ten.
const GROUP_FRONT_ROW = 5;
// A dungeon's boss fight is the level of the dungeon's id plus this in its progress; a lost fight's rank.
const BOSS_LEVEL_OFFSET = 10000;
const LOST_RANK = 8;
// Every this many explorations of a wild dungeon meets the dungeon's boss.
const WILD_BOSS_EVERY = 4;
// The monsters of a team that fight first.
const WILD_FRONT_ROW = 5;

// Players of the world who are no account: corps members, sellers and people to befriend.
const PEOPLE = {
  2002: { name: 'Brand', headId: 3, exp: 900 }, 2003: { name: 'Cato', headId: 4, exp: 700 },
  2004: { name: 'Dara', headId: 5, exp: 500 },
  9001: { name: 'Garrow', headId: 4, exp: 3000 }, 9002: { name: 'Tess', headId: 5, exp: 1800 },
  9003: { name: 'Ilse', headId: 6, exp: 2400 }, 9101: { name: 'Rook', headId: 7, exp: 800 },
  9102: { name: 'Mira', headId: 8, exp: 1100 },
};

const clone = (v) => (v === undefined ? v : JSON.parse(JSON.stringify(v)));
const str = (v) => String(v);
const int = (v, fallback = NaN) => {
  const n = parseInt(v, 10);
  return Number.isNaN(n) ? fallback : n;
};
const ok = (data, extra) => Object.assign({ optcode: 'true', errcode: '0' }, data === undefined ? {} : { data }, extra || {});
const fail = (code, message) => ({ optcode: 'false', errcode: str(code), message: message || '' });

// opts: fixture(name) -> parsed JSON or null; tables (static-data rows by table); energy (the
// login's); now() -> seconds; accountOf(uid) -> {nickname, headId, exp} or null; onMail(uid, mail);
// startingHeroes: hero ids a fresh player holds besides the fixture's cards (none by default);
// a fresh player's first group fills the empty places of its front row (its first five) with the
// first starting heroes, so that a new account can fight its first level (the battle's Fight
// button wants a full front row);
// wildHeroes: the hero ids wild explorations draw their monsters from (the fixture's monsters
// without them); rules: {funds, drawPrices, firstDungeon, heldOnly}, each true unless given false:
// funds refuses what the player cannot pay (else it is charged down to zero), drawPrices charges
// the gacha's prices, firstDungeon opens a fresh player's first dungeon at its first level (else
// map/index answers its fixture), heldOnly refuses a card, piece or recipe the world does not
// know (else it is answered as the fixture answers it and changes nothing), filterListings sorts the
// fixture's auction listings by a search's type and keyword too (else they stand in every search).
function createWorld(opts) {
  const rules = Object.assign({ funds: true, drawPrices: true, firstDungeon: true, heldOnly: true, filterListings: true },
                              opts.rules || {});
  const fixture = (name) => clone(opts.fixture(name)) || null;
  const rows = (table) => (opts.tables[table] && opts.tables[table].rows) || [];
  const now = opts.now || (() => Math.floor(Date.now() / 1000));
  let state;

  function freshState() {
    const mine = ((fixture('auction.myauction') || {}).data || []).map((l) => ({ ...l, SellerID: DEFAULT_PLAYER, frozen: true, Ucid: '0' }));
    const others = ((fixture('auction.search') || {}).data || []).map((l) => ({ ...l, frozen: true, Ucid: '0' }));
    return { nextCardId: 10001, nextAuctionId: 701, nextMailId: 1, players: {}, market: mine.concat(others),
             depots: {}, fightScores: {}, gachaDraws: 0 };
  }

  function freshPlayer(uid) {
    const cards = ((fixture('user.cards') || {}).cards || []).concat((opts.startingHeroes || []).map((cid, i) => (
      { id: str(FIRST_STARTING_CARD + i), cid: str(cid), level: '1', skill: '1', status: '0', group_id: '0' })));
    const groups = (fixture('group.get') || {}).groups || [];
    if (groups[0] && Array.isArray(groups[0].list)) {
      const free = cards.filter((c) => str(c.group_id || '0') === '0');
      groups[0].list = groups[0].list.map((id, slot) => {
        if (slot >= GROUP_FRONT_ROW || str(id) !== '0' || !free.length) return id;
        const card = free.shift();
        card.group_id = str(groups[0].level || '1');
        return str(card.id);
      });
    }
    const map = (fixture('map.index') || {}).data || {};
    const signin = (fixture('signin.get') || {}).data || { number: '0', reward: '1' };
    return {
      uid, coins: 1000, cash: 50, dust: 0, corpsCoins: 0, energy: opts.energy, professionExp: 120, fightScore: 0,
      rankScore: 0, pvpScore: 0,
      cards, groups, map, components: null,
      equip: [['8001', '101', '0']], weapon: [['9001', '1', '0']],
      stacks: { 2: { 1: 2 }, 3: { 1: 1 }, 4: { 1: 5 } },
      jobs: [],
      signin: { number: int(signin.number, 0), reward: int(signin.reward, 0), day: '' },
      tasks: freshTasks(), events: freshEvents(),
      mail: [],
      friends: [], requests: [freshRequest()], energyGiven: {}, energyTaken: {},
      mall: null, corpsMall: null, wildDraws: {},
    };
  }

  // My tasks (TaskLibrary type 4) and daily tasks (type 1): the first of each is done and can be
  // claimed, the others wait for one step each.
  function freshTasks() {
    const tasks = {};
    for (const type of [4, 1]) {
      rows('TaskLibrary').filter((r) => r.Type === type).forEach((r, i) => {
        tasks[r.ID] = { type, step: i === 0 ? 1 : 0, total: 1, claimed: false };
      });
    }
    return tasks;
  }

  function freshEvents() {
    return {
      welcome: { info: { sub_title: 'Welcome week', desc: 'Goals of your first days.', jump_page: '1' },
                 goals: [
                   { TaskID: '8001', Step: '1', Total: '1', taskTitle: 'First steps', taskDesc: 'Log in once.',
                     taskReward: [{ type: '11', id: '0', num: '500' }], claimed: false },
                   { TaskID: '8002', Step: '0', Total: '3', taskTitle: 'Three wins', taskDesc: 'Win three dungeon fights.',
                     taskReward: [{ type: '12', id: '0', num: '20' }, { type: '13', id: '0', num: '50' }], claimed: false },
                 ] },
    };
  }

  function freshRequest() {
    return '9102';
  }

  function reset() {
    state = freshState();
  }

  function load(saved) {
    reset();
    if (saved && typeof saved === 'object' && saved.players) Object.assign(state, saved);
  }

  function player(uid) {
    const key = str(uid || DEFAULT_PLAYER);
    if (!state.players[key]) state.players[key] = freshPlayer(key);
    return state.players[key];
  }

  // The people who are no account, as the chat's stand-ins know them: {uid: {name, headId}}.
  function people() {
    return Object.fromEntries(Object.entries(PEOPLE).filter(([id]) => !(opts.accountOf && opts.accountOf(id)))
      .map(([id, w]) => [id, { name: w.name, headId: w.headId }]));
  }

  function personOf(uid) {
    const id = str(uid);
    const account = opts.accountOf ? opts.accountOf(id) : null;
    const chosen = state.players[id] && state.players[id].headId;
    if (account) return { name: account.nickname, headId: chosen ? int(chosen, 1) : account.headId, exp: int(account.exp, 0) };
    if (PEOPLE[id]) return PEOPLE[id];
    if (state.players[id]) return { name: 'Player' + id, headId: 1, exp: 0 };
    return null;
  }

  const newCardId = () => str(state.nextCardId++);

  // The reply to a request about something the world does not know: the action's fixture, a plain
  // success without one (as the fixture-only server answered).
  const asFixture = (name) => opts.fixture(name) || ok({});

  // ---- Holdings --------------------------------------------------------------------------------

  // Credits one reward ({type, id, num}; type codes of the item types) to a player.
  // Answers the card ids of the cards it made.
  function grant(p, type, id, num) {
    const made = [];
    type = int(type, 0);
    num = int(num, 0);
    id = int(id, 0);
    switch (type) {
      case 10: return made; // experience travels with the login
      case 11: credit(p, 'coins', num); break;
      case 12: credit(p, 'cash', num); break;
      case 13: credit(p, 'dust', num); break;
      case 14: credit(p, 'energy', num); break;
      case 27: credit(p, 'corpsCoins', num); break;
      case 2: case 3: case 4: case 6: {
        const stack = p.stacks[type] || (p.stacks[type] = {});
        stack[id] = Math.min(INT_MAX, Math.max(0, (stack[id] || 0) + num));
        if (!stack[id]) delete stack[id];
        break;
      }
      case 15: for (let i = 0; i < Math.max(1, num); i++) { const c = newHero(id); p.cards.push(c); made.push(c.id); } break;
      case 24: for (let i = 0; i < Math.max(1, num); i++) { const c = newCardId(); p.equip.push([c, str(id), '0']); made.push(c); } break;
      case 26: for (let i = 0; i < Math.max(1, num); i++) { const c = newCardId(); p.weapon.push([c, str(id), '0']); made.push(c); } break;
      default: break;
    }
    return made;
  }

  // Credits a list of rewards and answers them as the client's reward reader takes them: "type",
  // "id" the card id (a card a reward, with the id the world gave it; the item's id otherwise),
  // "card_id" the static id, "num", "level" and "skill".
  function grantAll(p, rewards) {
    const reply = [];
    for (const r of rewards) {
      const made = grant(p, r.type, r.id, r.num);
      if (made.length) {
        for (const id of made) reply.push({ type: str(r.type), id, card_id: str(r.id), num: '1', level: '1', skill: '1' });
      } else {
        reply.push({ type: str(r.type), id: str(r.id), card_id: str(r.id), num: str(r.num), level: '1', skill: '1' });
      }
    }
    return reply;
  }

  function newHero(cid) {
    return { id: newCardId(), cid: str(cid), level: '1', skill: '1', status: '0', group_id: '0' };
  }

  // Adds to a currency, within a 32-bit int and never below zero.
  function credit(p, field, amount) {
    p[field] = Math.min(INT_MAX, Math.max(0, (int(p[field], 0)) + Math.trunc(Number(amount) || 0)));
  }

  // ---- Prices ----------------------------------------------------------------------------------
  // A price: {coins, cash, dust, corpsCoins, energy: amounts, items: [[type, id, count]]}. shortOf
  // answers the refusal for what the player lacks (null when it can pay, or when the funds rule is
  // off); charge takes the price (down to zero at most).

  const FUNDS = [['coins', 'NO_COINS'], ['cash', 'NO_GEMS'], ['dust', 'NO_DUST'], ['corpsCoins', 'NO_CORPS_COINS'],
                 ['energy', 'NO_ENERGY']];

  function held(p, type, id) {
    const stack = p.stacks[int(type, 0)];
    return (stack && stack[int(id, 0)]) || 0;
  }

  function shortOf(p, price, code) {
    if (!rules.funds) return null;
    for (const [field, name] of FUNDS) {
      const amount = Math.max(0, int(price[field], 0));
      if (amount > int(p[field], 0)) return fail(code || ERR[name], 'not enough ' + field);
    }
    // The same item twice in a price counts twice.
    const wanted = {};
    for (const [type, id, num] of price.items || []) {
      const key = int(type, 0) + ':' + int(id, 0);
      wanted[key] = (wanted[key] || 0) + Math.max(0, int(num, 0));
      if (wanted[key] > held(p, type, id)) return fail(code || ERR.NO_ITEMS, 'not enough items');
    }
    return null;
  }

  function charge(p, price) {
    for (const [field] of FUNDS) if (price[field]) pay(p, field, int(price[field], 0));
    for (const [type, id, num] of price.items || []) take(p, type, id, num);
  }

  // Takes up to num of a stack (all of it when it holds less; shortOf refuses that first).
  function take(p, type, id, num) {
    type = int(type, 0);
    num = int(num, 0);
    const stack = p.stacks[type];
    if (stack && stack[id]) {
      stack[id] = Math.max(0, stack[id] - num);
      if (!stack[id]) delete stack[id];
    }
  }

  const pay = (p, field, amount) => { p[field] = Math.max(0, int(p[field], 0) - Math.max(0, int(amount, 0))); };

  function cardOf(p, id) {
    return p.cards.find((c) => c.id === str(id)) || null;
  }

  // Removes a card (hero, equipment or weapon) by its card id; returns what it was or null.
  function takeCard(p, id) {
    id = str(id);
    let at = p.cards.findIndex((c) => c.id === id);
    if (at >= 0) return { type: 15, staticId: p.cards[at].cid, record: p.cards.splice(at, 1)[0] };
    at = p.equip.findIndex((e) => e[0] === id);
    if (at >= 0) return { type: 24, staticId: p.equip[at][1], record: p.equip.splice(at, 1)[0] };
    at = p.weapon.findIndex((w) => w[0] === id);
    if (at >= 0) return { type: 26, staticId: p.weapon[at][1], record: p.weapon.splice(at, 1)[0] };
    // Equipment worn by a hero lives in the hero's record.
    for (const c of p.cards) {
      for (const slot of ['equip', 'bind_equip', 'weapon']) {
        if (c[slot] && c[slot][id] !== undefined) {
          const staticId = c[slot][id];
          delete c[slot][id];
          return { type: slot === 'weapon' ? 26 : 24, staticId, record: [id, staticId, '0'] };
        }
      }
    }
    return null;
  }

  function giveBack(p, taken) {
    if (!taken) return;
    if (taken.type === 15) p.cards.push(taken.record);
    else if (taken.type === 24) p.equip.push(taken.record);
    else p.weapon.push(taken.record);
  }

  // ---- Login, collection and groups ------------------------------------------------------------

  // The fields of the login reply that come from the world.
  function loginFields(uid) {
    const p = player(uid);
    const stacks = (type) => Object.fromEntries(Object.entries(p.stacks[type] || {}).map(([k, v]) => [k, str(v)]));
    return { coin: str(p.coins), diamond: str(p.cash), dust: str(p.dust), energy: str(p.energy),
             corps_coins: str(p.corpsCoins), equip: clone(p.equip), weapon: clone(p.weapon),
             gems: stacks(2), potion: stacks(3), material: stacks(4), profession_exp: str(p.professionExp),
             profession_type: str(professionOf(p)),
             rank_score: str(p.rankScore), ...(p.headId ? { headId: p.headId } : {}) };
  }

  const handlers = {};

  handlers['user/cards'] = (uid) => Object.assign(ok(), { cards: clone(player(uid).cards) });
  handlers['group/get'] = (uid) => Object.assign(ok(), { groups: clone(player(uid).groups) });

  function groupSet(uid, q) {
    const p = player(uid);
    const level = str(int(q.level, 1));
    const list = String(q.cards || '').split(',').filter((x) => x !== '');
    if (!list.length) return fail(ERR.BAD_PARAM, 'no cards');
    // An empty slot is "0"; every other card must be the player's (with the rule for unknown cards
    // off, cards the world does not know stay in the group as sent).
    if (rules.heldOnly && list.some((id) => id !== '0' && id !== '-1' && !cardOf(p, id))) return fail(ERR.NO_CARD, 'no such card');
    let group = p.groups.find((g) => g.id === level);
    if (!group) p.groups.push(group = { id: level, level, commander: '0', list: [] });
    group.list = list;
    if (q.commander !== undefined && q.commander !== '') group.commander = str(q.commander);
    for (const c of p.cards) if (c.group_id === level && !list.includes(c.id)) c.group_id = '0';
    for (const id of list) { const c = cardOf(p, id); if (c) c.group_id = level; }
    if (q.fight_score !== undefined && level === '1') p.fightScore = bounded(int(q.fight_score, p.fightScore));
    return asFixture('group.set');
  }
  handlers['group/set'] = groupSet;

  handlers['card/SetFightScore'] = (uid, q) => {
    const score = int(q.fight_score);
    if (Number.isNaN(score)) return fail(ERR.BAD_PARAM, 'no fight_score');
    player(uid).fightScore = bounded(score);
    return ok({});
  };

  handlers['card/getcardcomponents'] = (uid) => {
    const p = player(uid);
    if (p.components === null) return opts.fixture('card.getcardcomponents') || ok({ components: '' });
    return ok({ components: p.components });
  };
  handlers['card/setcardcomponents'] = (uid, q) => {
    player(uid).components = String(q.components || '');
    return ok({});
  };

  // ---- Hero journey ----------------------------------------------------------------------------
  // The journey's progress ("machineComp", the journey components) is kept as the card components
  // request keeps it; each card keeps its own finished tasks ("components", "s_1_2").

  function keepJourney(p, q) {
    if (q.machineComp !== undefined) p.components = String(q.machineComp);
  }

  // A new journey: the sacrificed cards are used up and the start card's journey has begun.
  handlers['card/starthero'] = (uid, q) => {
    const p = player(uid);
    const card = cardOf(p, q.cardId);
    if (!card) return rules.heldOnly ? fail(ERR.NO_CARD, 'no such card') : asFixture('card.starthero');
    const used = String(q.cards || '').split(',').filter((id) => id !== '' && id !== card.id);
    if (used.some((id) => !cardOf(p, id))) return fail(ERR.NO_CARD, 'no such card');
    if (used.some((id) => int(cardOf(p, id).group_id, 0) > 0)) return fail(ERR.BAD_PARAM, 'in a group');
    p.cards = p.cards.filter((c) => !used.includes(c.id));
    card.components = String(q.cardComp || 's');
    keepJourney(p, q);
    return asFixture('card.starthero');
  };

  // Materials handed in for a task: they leave the player's stack.
  handlers['card/sf'] = (uid, q) => {
    const p = player(uid);
    const num = int(q.num, 0);
    if (!(num > 0) || q.mid === undefined) return fail(ERR.BAD_PARAM, 'no material');
    const price = { items: [[int(q.type, 4), int(q.mid, 0), num]] };
    const short = shortOf(p, price);
    if (short) return short;
    charge(p, price);
    keepJourney(p, q);
    return asFixture('card.sf');
  };

  // A task skipped for gems (JourneyTaskSkipTable).
  handlers['card/jumpstep'] = (uid, q) => {
    const p = player(uid);
    const row = rows('JourneyTaskSkipTable').find((r) => str(r.task_id) === str(q.step));
    if (row) {
      const short = shortOf(p, { cash: row.gem });
      if (short) return short;
      pay(p, 'cash', row.gem);
    }
    keepJourney(p, q);
    return asFixture('card.jumpstep');
  };

  // The journey's level-up of a card: the card must be the player's.
  handlers['card/uplevel'] = (uid, q) => {
    const p = player(uid);
    if (!cardOf(p, q.cardId) && rules.heldOnly) return fail(ERR.NO_CARD, 'no such card');
    return asFixture('card.uplevel');
  };

  // A task finished: the card's list of finished tasks.
  handlers['card/setfinishcomponents'] = (uid, q) => {
    const card = cardOf(player(uid), q.cardId);
    if (card) card.components = String(q.components || '');
    return asFixture('card.setfinishcomponents');
  };

  // Adds to a player's stacks ({item type: {id: count}}; 2 gems, 3 potions, 4 materials, 6 items).
  function addStacks(uid, stacks) {
    const p = player(uid);
    for (const [type, items] of Object.entries(stacks || {})) {
      for (const [id, num] of Object.entries(items || {})) grant(p, int(type, 0), int(id, 0), int(num, 0));
    }
  }

  // A training (card/upgrade), priced as the client's training card prices it: the level costs
  // (TrainingCardData of the card's level, type 0), less a coin gem's (type 1) or a dust gem's
  // (type 2) reduction; a rarity gem (type 9) costs the rarity costs instead (type 1 of the next
  // rarity) times L x 0.992^(L - 1) and raises the rarity alone. A level that ends a star (a
  // multiple of 20) needs a star-up: without a gem, with six pieces worn (one a part, 120006
  // without them), which it binds to the card; a skill gem there (type 5) raises the skill only
  // and costs nothing, as the client charges nothing for it; only a skill gem raises the skill.
  // The gem applied is used up.
  function trainingCosts(card, level, gem) {
    const first = (where) => rows('TrainingCardData').find(where) || null;
    if (gem && int(gem.gem_type, 0) === 9) {
      const hero = rows('HeroStaticData').find((h) => str(h.id) === card.cid);
      const rarity = int(card.rarity, hero ? int(hero.rarity, 1) : 1);
      const row = first((t) => t.rarity === rarity + 1 && t.type === 1);
      const scale = Math.fround(level * Math.fround(Math.pow(0.992, level - 1)));
      return { coins: Math.trunc((row ? row.cost_coin : 0) * scale), dust: Math.trunc((row ? row.cost_dust || 0 : 0) * scale) };
    }
    const row = first((t) => t.card_level === level && t.type === 0);
    let coins = Math.trunc(row ? row.cost_coin : 0), dust = Math.trunc(row ? row.cost_dust || 0 : 0);
    if (gem && int(gem.gem_type, 0) === 1) coins = Math.max(0, coins - int(gem.reduce_coin_count, 0));
    if (gem && int(gem.gem_type, 0) === 2) dust = Math.max(0, dust - int(gem.reduce_dust_count, 0));
    return { coins, dust };
  }

  // The pieces a hero wears, by part: {part: piece card id}.
  function wornParts(hero) {
    const parts = {};
    for (const [id, detail] of Object.entries(hero.equip || {})) { const part = partOf(detail); if (part) parts[part] = id; }
    return parts;
  }

  handlers['card/upgrade'] = (uid, q) => {
    const p = player(uid);
    const card = cardOf(p, q.cardId);
    if (!card) return rules.heldOnly ? fail(ERR.NO_CARD, 'no such card') : asFixture('card.upgrade');
    const level = int(card.level, 1);
    if (level >= MAX_CARD_LEVEL) return fail(ERR.CARD_MAX, 'highest level');
    const gemId = int(q.gemId, -1);
    const gem = gemId > 0 ? rows('GemsData').find((g) => int(g.gem_id) === gemId) || { gem_id: gemId, gem_type: 0 } : null;
    const gemType = gem ? int(gem.gem_type, 0) : -1;
    const starLevel = level % 20 === 0;
    const starUp = starLevel && !gem;
    if (starUp && rules.heldOnly) {
      const parts = wornParts(card);
      if ([1, 2, 3, 4, 5, 6].some((part) => !parts[part])) return fail(ERR.STAR_UP_PIECES, 'six pieces needed');
    }
    const skillOnly = gemType === 5 && starLevel;
    const costs = skillOnly ? { coins: 0, dust: 0 } : trainingCosts(card, level, gem);
    const price = { coins: costs.coins, dust: costs.dust, items: gem ? [[2, gemId, 1]] : [] };
    // What a training lacks is refused with the training's own code.
    const short = shortOf(p, price, ERR.TRAINING_NEEDS);
    if (short) return short;
    charge(p, price);
    if (starUp) {
      // The star-up binds what the card wears.
      card.bind_equip = Object.assign(card.bind_equip || {}, card.equip || {});
      card.equip = {};
    }
    if (gemType === 9) {
      const hero = rows('HeroStaticData').find((h) => str(h.id) === card.cid);
      card.rarity = str(int(card.rarity, hero ? int(hero.rarity, 1) : 1) + 1);
      return ok({ card_level: '0', skill_level: '0', rarity_up: '1' });
    }
    const levelUp = skillOnly ? 0 : 1;
    const skillUp = gemType === 5 ? 1 : 0;
    card.level = str(level + levelUp);
    card.skill = str(bounded(int(card.skill, 1) + skillUp, 1));
    return ok({ card_level: str(levelUp), skill_level: str(skillUp), rarity_up: '0' });
  };

  // ---- Equipment -------------------------------------------------------------------------------

  function wear(uid, q, slot) {
    const p = player(uid);
    const hero = cardOf(p, q.hero_id);
    const id = str(slot === 'weapon' ? q.weapon_id : q.equip_id);
    const list = slot === 'weapon' ? p.weapon : p.equip;
    const at = list.findIndex((e) => e[0] === id);
    // A piece the world has on a hero is no longer in the bag; one it never saw is the client's own.
    const wornSomewhere = p.cards.some((c) => ['equip', 'bind_equip', 'weapon'].some((k) => c[k] && c[k][id] !== undefined));
    if (hero && at < 0 && wornSomewhere) return fail(ERR.NO_CARD, 'not in the bag');
    if (!hero || at < 0) {
      if (rules.heldOnly) return fail(ERR.NO_CARD, hero ? 'not in the bag' : 'no such hero');
      return asFixture(slot === 'weapon' ? 'runes.weaponReplace' : 'runes.equipreplace');
    }
    const [item] = list.splice(at, 1);
    hero[slot] = hero[slot] || {};
    if (slot === 'equip') unwearPart(p, hero, partOf(item[1]));
    if (slot === 'weapon') {
      // One weapon a hero: the one worn goes back to the bag.
      for (const [wid, sid] of Object.entries(hero.weapon)) { p.weapon.push([wid, sid, '0']); delete hero.weapon[wid]; }
    }
    hero[slot][item[0]] = item[1];
    return ok({});
  }

  // The equipment part (1 to 6) of an equipment detail id, 0 when the static data lacks it.
  function partOf(detailId) {
    const detail = rows('EquipDetailData').find((d) => str(d.id) === str(detailId));
    const type = detail && rows('EquipTypeData').find((t) => t.id === detail.equip_type_id);
    return type ? int(type.part, 0) : 0;
  }

  // One piece a part: what the hero wears in that part goes back to the bag (what it wears as
  // bound, "bind_equip", stays on).
  function unwearPart(p, hero, part) {
    if (!part) return;
    for (const [id, detail] of Object.entries(hero.equip || {})) {
      if (partOf(detail) !== part) continue;
      p.equip.push([id, detail, '0']);
      delete hero.equip[id];
    }
  }

  function takeOff(uid, q, slot) {
    const p = player(uid);
    const hero = cardOf(p, q.hero_id);
    const fixtureName = slot === 'weapon' ? 'runes.PutOffWeapon' : 'runes.putOffEquip';
    if (!hero) return rules.heldOnly ? fail(ERR.NO_CARD, 'no such hero') : asFixture(fixtureName);
    const id = str(slot === 'weapon' ? q.weapon_id : q.equip_id);
    const worn = hero[slot] || {};
    if (worn[id] === undefined) {
      if (slot === 'equip' && hero.bind_equip && hero.bind_equip[id] !== undefined) return fail(ERR.BAD_PARAM, 'bound equipment');
      return rules.heldOnly ? fail(ERR.NO_CARD, 'not worn') : asFixture(fixtureName);
    }
    (slot === 'weapon' ? p.weapon : p.equip).push([id, worn[id], '0']);
    delete worn[id];
    return ok({});
  }

  handlers['runes/equipreplace'] = (uid, q) => wear(uid, q, 'equip');
  handlers['runes/weaponReplace'] = (uid, q) => wear(uid, q, 'weapon');
  handlers['runes/putOffEquip'] = (uid, q) => takeOff(uid, q, 'equip');
  handlers['runes/PutOffWeapon'] = (uid, q) => takeOff(uid, q, 'weapon');
  handlers['runes/AutoReplaceEquip'] = (uid, q) => {
    const p = player(uid);
    const hero = cardOf(p, q.ucId);
    if (!hero) return rules.heldOnly ? fail(ERR.NO_CARD, 'no such hero') : asFixture('runes.AutoReplaceEquip');
    for (const id of String(q.new_ueIds || '').split(',').filter((x) => x && x !== '0' && x !== '-1')) {
      if (p.equip.some((e) => e[0] === id)) wear(uid, { hero_id: hero.id, equip_id: id }, 'equip');
    }
    const w = str(q.new_wId || '');
    if (w && w !== '0' && w !== '-1' && p.weapon.some((e) => e[0] === w)) wear(uid, { hero_id: hero.id, weapon_id: w }, 'weapon');
    return ok({});
  };

  // ---- Recipes and machine jobs -----------------------------------------------------------------

  function recipeOf(id) {
    // The client sends the recipe's id of table Recipe.
    const all = rows('Recipe');
    return all.find((r) => r.id === int(id)) || null;
  }

  function productOf(recipe) {
    const detail = rows('EquipDetailData').find((d) => d.equip_type_id === recipe.type_id);
    return detail ? str(detail.id) : '101';
  }

  // The player's crafting profession: 5 gems, 6 runes, 7 potions, 0 none yet (a fresh player's is
  // the gem profession).
  const professionOf = (p) => (p.profession === undefined ? 5 : p.profession);
  function setProfession(uid, type) {
    player(uid).profession = [0, 5, 6, 7].includes(int(type, -1)) ? int(type, -1) : 5;
  }

  // A player without a profession chooses one (recipe/profession "type" 5 to 7); a second choice is
  // refused.
  handlers['recipe/profession'] = (uid, q) => {
    const p = player(uid);
    const type = int(q.type, 0);
    if (![5, 6, 7].includes(type)) return fail(ERR.BAD_PARAM, 'no such profession');
    if (professionOf(p) !== 0) return fail(ERR.BAD_PARAM, 'a profession chosen before');
    p.profession = type;
    return ok({});
  };

  handlers['recipe/production'] = (uid, q) => {
    const p = player(uid);
    const id = int(q.recipe_id);
    if (Number.isNaN(id)) return fail(ERR.BAD_PARAM, 'no recipe_id');
    const recipe = recipeOf(id);
    if (!recipe && rows('Recipe').length) return rules.heldOnly ? fail(ERR.UNKNOWN_ID, 'no such recipe') : asFixture('recipe.production');
    const detail = recipe ? productOf(recipe) : '101';
    const exp = recipe ? recipe.get_exp : 20;
    if (recipe) {
      const price = { coins: recipe.cost_coin, items: [1, 2, 3].filter((k) => recipe['material_count' + k] > 0)
        .map((k) => [recipe['material_type' + k], recipe['material_id' + k], recipe['material_count' + k]]) };
      const short = shortOf(p, price);
      if (short) return short;
      charge(p, price);
    }
    const rid = newCardId();
    p.equip.push([rid, detail, '0']);
    credit(p, 'professionExp', exp);
    return ok({ rid, id: detail, get_exp: str(exp) });
  };

  // A machine job finished early: the job named by its card id (refused without one, or, with the
  // rule for unknown cards off, a new product of detail 201).
  handlers['recipe/finishproduction'] = (uid, q) => {
    const p = player(uid);
    const id = str(q.id || '');
    if (!id) return fail(ERR.BAD_PARAM, 'no id');
    const at = p.jobs.findIndex((j) => j.id === id);
    // A job the player does not run is not finished into a product out of nothing.
    if (at < 0 && rules.heldOnly) return fail(ERR.UNKNOWN_ID, 'no such job');
    const job = at >= 0 ? p.jobs.splice(at, 1)[0] : null;
    const detail = job ? job.detail : '201';
    const rid = job ? job.id : newCardId();
    p.equip.push([rid, detail, '0']);
    return ok({ rid, id: detail, cost: '0' });
  };

  // ---- The gallery -----------------------------------------------------------------------------

  // The heroes the player owns, each hero id once, for the gallery's marks and its count.
  handlers['index/mycard'] = (uid) => ok([...new Set(player(uid).cards.map((c) => str(c.cid)))]);

  // ---- The depot -------------------------------------------------------------------------------

  // What the game pays for one piece, as the client's item classes price it from the static data
  // (0 for what the data does not price).
  function sellPriceOf(type, staticId, card) {
    const find = (table, key) => rows(table).find((r) => str(r[key]) === str(staticId));
    switch (type) {
      case 15: {
        const hero = find('HeroStaticData', 'id');
        const rarity = hero ? int(hero.rarity, 0) : 0;
        return 150 * Math.pow(1.3, rarity * rarity) + 200 * int(card && card.level, 1);
      }
      case 24: {
        const detail = find('EquipDetailData', 'id');
        const kind = detail && rows('EquipTypeData').find((t) => t.id === detail.equip_type_id);
        return kind ? Number(kind.sell_price) || 0 : 0;
      }
      case 26: { const w = find('WeaponData', 'id'); return w ? Number(w.sell_price) || 0 : 0; }
      case 2: { const g = find('GemsData', 'gem_id'); return g ? Number(g.sell_price) || 0 : 0; }
      case 3: { const o = find('PotionData', 'potion_id'); return o ? Number(o.sell_price) || 0 : 0; }
      case 4: { const m = find('Material', 'material_id'); return m ? Number(m.sell_price) || 0 : 0; }
      default: return 0;
    }
  }

  // A sale to the game: a card (hero, equipment, weapon) by its card id, a stack by its static id
  // and count; the coins earned are the reply's data.
  handlers['index/sell'] = (uid, q) => {
    const p = player(uid);
    const type = int(q.item_caty, 0);
    const id = str(q.item_id === undefined ? '' : q.item_id);
    const num = int(q.item_num, 0);
    if (!type || !id || num < 1) return fail(ERR.BAD_PARAM, 'no item');
    let coins;
    if (CARD_TYPES.includes(type)) {
      const card = type === 15 ? cardOf(p, id) : null;
      if (card && int(card.group_id, 0) > 0) return fail(ERR.BAD_PARAM, 'in a group');
      const list = type === 24 ? p.equip : type === 26 ? p.weapon : null;
      const at = list ? list.findIndex((e) => e[0] === id) : -1;
      if (!card && at < 0) return rules.heldOnly ? fail(ERR.NO_CARD, 'no such card') : asFixture('index.sell');
      const taken = card ? takeCard(p, id) : { staticId: list.splice(at, 1)[0][1] };
      if (card) {
        // A sold hero's equipment and weapon go back to the bags.
        for (const slot of ['equip', 'weapon']) {
          for (const [wid, sid] of Object.entries(card[slot] || {})) (slot === 'weapon' ? p.weapon : p.equip).push([wid, sid, '0']);
        }
      }
      coins = Math.trunc(sellPriceOf(type, taken.staticId, card));
    } else {
      const stack = p.stacks[type];
      if (!stack || !stack[id]) return rules.heldOnly ? fail(ERR.NO_ITEMS, 'no such item') : asFixture('index.sell');
      if (rules.funds && num > stack[id]) return fail(ERR.NO_ITEMS, 'not that many');
      const sold = Math.min(num, stack[id]);
      take(p, type, id, sold);
      coins = Math.trunc(sellPriceOf(type, id) * sold);
    }
    credit(p, 'coins', coins);
    return ok(str(coins));
  };

  // A batch sale (index/sellall): the body is a JSON array of {"item_caty", "item_id", "item_num"}
  // (with the client's closing zero byte), each sold as index/sell sells it; one entry refused
  // refuses the whole batch and nothing is sold. The coins earned are the reply's data. With the
  // rule for unknown cards off it answers its fixture, as before the world sold batches.
  handlers['index/sellall'] = (uid, q, body) => {
    if (!rules.heldOnly) return asFixture('index.sellall');
    let list;
    try { list = JSON.parse(String(body || '').replace(/\0+$/, '')); } catch (e) { list = null; }
    if (!Array.isArray(list) || !list.length || list.some((e) => !e || typeof e !== 'object')) return fail(ERR.BAD_PARAM, 'no items');
    const key = str(uid || DEFAULT_PLAYER);
    const live = player(key);
    const kept = clone(live);
    let coins = 0;
    for (const e of list) {
      const sold = handlers['index/sell'](key, { item_caty: str(e.item_caty), item_id: str(e.item_id), item_num: str(e.item_num) });
      if (sold.optcode !== 'true') {
        // The player's record as it was before the batch, in place.
        for (const k of Object.keys(live)) delete live[k];
        Object.assign(live, kept);
        return sold;
      }
      coins = Math.min(INT_MAX, coins + int(sold.data, 0));
    }
    return ok(str(coins));
  };

  // ---- Dungeons ----------------------------------------------------------------------------------

  // The player's progress as map/index reports it: one entry a dungeon {DungeonId, type, ing_id,
  // end_list: [{id, pk_level, score}]}, the best rank of each level fought (1 best, 8 lost). A
  // fresh player's reply is the fixture's until a level is won or a test sets the progress.
  const progressOf = (p) => (Array.isArray(p.progress) ? p.progress
    : (p.progress = (rules.firstDungeon && firstDungeonProgress()) || []));

  function setProgress(uid, entries) {
    player(uid).progress = Array.isArray(entries) ? clone(entries) : null;
  }

  // The level after a dungeon's level in its list (DungeonLevels by LevelOrder), or the level itself.
  function nextLevel(dungeon, level) {
    const list = rows('DungeonLevels').filter((r) => str(r.DungeonID) === str(dungeon) && r.Playable === 1)
      .sort((a, b) => a.LevelOrder - b.LevelOrder);
    const at = list.findIndex((r) => str(r.LevelID) === str(level));
    return at >= 0 && at + 1 < list.length ? str(list[at + 1].LevelID) : str(level);
  }

  // A won fight of a level: its best rank is kept, and a chapter dungeon opens the next level.
  function recordLevel(p, dungeon, level, kind, rank, score) {
    const entries = progressOf(p);
    let entry = entries.find((e) => str(e.DungeonId) === dungeon);
    if (!entry) entries.push(entry = { DungeonId: dungeon, type: str(kind), ing_id: level, end_list: [] });
    let l = entry.end_list.find((x) => str(x.id) === level);
    if (!l) entry.end_list.push(l = { id: level, pk_level: '0', score: '0' });
    const old = int(l.pk_level, 0);
    if (old === 0 || old === 8 || (rank > 0 && rank < old)) l.pk_level = str(rank > 0 ? rank : 1);
    l.score = str(Math.max(int(l.score, 0), score));
    if (kind === 1 && str(entry.ing_id) === level) entry.ing_id = nextLevel(dungeon, level);
  }

  // A new account's progress: the first chapter dungeon of map 1 (the lowest id of Type 1) open at
  // its first level, nothing won.
  function firstDungeonProgress() {
    const first = rows('Dungeons').filter((d) => d.Type === 1 && d.MapID === 1).sort((a, b) => a.ID - b.ID)[0];
    if (!first) return null;
    const level = rows('DungeonLevels').filter((r) => r.DungeonID === first.ID && r.Playable === 1)
      .sort((a, b) => a.LevelOrder - b.LevelOrder)[0];
    return level ? [{ DungeonId: str(first.ID), type: '1', ing_id: str(level.LevelID), end_list: [] }] : null;
  }

  handlers['map/index'] = (uid) => {
    const p = player(uid);
    if (Array.isArray(p.progress)) return ok(clone(p.progress));
    const fresh = rules.firstDungeon ? firstDungeonProgress() : null;
    return fresh ? ok(fresh) : ok(clone(p.map));
  };

  handlers['dungeon/pkAfter'] = (uid, q) => {
    const p = player(uid);
    if (q.is_win === '1' || q.is_win === 'true') {
      const dungeon = str(q.dungeon_id || '');
      const level = str(q.guanka_id || '');
      if (dungeon && level) recordLevel(p, dungeon, level, 1, int(q.Rank, 1), int(q.score, 0));
      advanceTasks(p, 4, dungeon);
    }
    return opts.fixture('dungeon.pkAfter') || ok({});
  };

  // One step for every open task of the kind (and the dungeon, when the task names one).
  function advanceTasks(p, kind, target) {
    for (const r of rows('TaskLibrary')) {
      const t = p.tasks[r.ID];
      if (!t || t.claimed || r.Kind !== kind || (r.TargetID && str(r.TargetID) !== str(target))) continue;
      t.step = Math.min(t.total, t.step + 1);
    }
    for (const event of Object.values(p.events)) {
      for (const g of event.goals) if (g.TaskID === '8002' && int(g.Step) < int(g.Total)) g.Step = str(int(g.Step) + 1);
    }
  }

  // ---- Tasks, sign-in, events and gifts ------------------------------------------------------

  function taskList(p, type) {
    return Object.entries(p.tasks).filter(([, t]) => t.type === type && !t.claimed)
      .map(([id, t]) => ({ TaskID: id, Step: str(t.step), Total: str(t.total) }));
  }

  handlers['task/MyTask'] = (uid) => ok(taskList(player(uid), 4));
  handlers['task/DayTask'] = (uid) => ok(taskList(player(uid), 1));

  handlers['task/taskreward'] = (uid, q) => {
    const p = player(uid);
    const id = str(q.TaskID || '');
    const t = p.tasks[id];
    // A task the static data does not hold is refused as the world knows its tasks.
    if (!t) return rules.heldOnly && rows('TaskLibrary').length ? fail(ERR.UNKNOWN_ID, 'no such task') : asFixture('task.taskreward');
    if (t.claimed) return fail(ERR.ALREADY_CLAIMED, 'claimed');
    if (t.step < t.total) return fail(ERR.NOT_FINISHED, 'not finished');
    t.claimed = true;
    const r = rows('TaskLibrary').find((x) => str(x.ID) === id);
    if (r) grant(p, r.RewardType, r.RewardID, r.Kind === 14 ? staticNumber('energy_max') : r.RewardNum);
    return ok(taskList(p, t.type));
  };

  // The badge counts (notice/notice): the finished tasks not yet claimed, my tasks under
  // "notify_task" and daily tasks under "notify_day". A badge cleared (notice/clear) counts again
  // from the tasks at the next ask.
  handlers['notice/notice'] = (uid) => {
    const p = player(uid);
    const claimable = (type) => Object.values(p.tasks).filter((t) => t.type === type && !t.claimed && t.step >= t.total).length;
    return ok({ notify_task: str(claimable(4)), notify_day: str(claimable(1)) });
  };
  handlers['notice/clear'] = () => ok({});

  function today() {
    return new Date(now() * 1000).toISOString().slice(0, 10);
  }

  handlers['signin/get'] = (uid) => {
    const s = player(uid).signin;
    if (s.day && s.day !== today()) s.reward = 1;
    return ok({ number: str(s.number), reward: str(s.reward) });
  };

  handlers['signin/doit'] = (uid, q) => {
    const p = player(uid);
    const s = p.signin;
    if (s.day && s.day !== today()) s.reward = 1;
    if (!q.taskId) return fail(ERR.BAD_PARAM, 'no taskId');
    if (!s.reward) return fail(ERR.SIGNED, 'signed today');
    const days = rows('TaskLibrary').filter((r) => r.Type === 5);
    const at = days.findIndex((x) => str(x.ID) === str(q.taskId));
    const r = at >= 0 ? days[at] : null;
    if (days.length && !r) return rules.heldOnly ? fail(ERR.UNKNOWN_ID, 'no such day') : asFixture('signin.doit');
    // The day signed is the next one: an earlier day was signed already, a later one is not yet due.
    if (r && rules.heldOnly && at < s.number) return fail(ERR.SIGNED, 'day signed');
    if (r && rules.heldOnly && at > s.number) return fail(ERR.BAD_PARAM, 'not the next day');
    if (r && r.RewardType === 25 && rules.heldOnly) return fail(ERR.BAD_PARAM, 'the ten-draw day is signed by its draw');
    signDay(p, r);
    return asFixture('signin.doit');
  };

  // Signs today's day (its TaskLibrary row, or null for a day the world does not know): its reward
  // (a ten-draw's cards come with the draw itself) and one day more.
  function signDay(p, r) {
    const s = p.signin;
    if (r && r.RewardType !== 25) grant(p, r.RewardType, r.RewardID, r.Kind === 14 ? staticNumber('energy_max') : r.RewardNum);
    s.number += 1;
    s.reward = 0;
    s.day = today();
  }

  function eventsReply(p) {
    const task = {};
    for (const [name, e] of Object.entries(p.events)) {
      const goals = e.goals.filter((g) => !g.claimed).map(({ claimed, ...g }) => g);
      if (goals.length) task[name] = { info: clone(e.info), task: goals };
    }
    return { task };
  }

  handlers['gift/getGiftTaskList'] = (uid) => ok(eventsReply(player(uid)));

  handlers['gift/receiveGiftTask'] = (uid, q) => {
    const p = player(uid);
    const id = str(q.giftId || '');
    for (const e of Object.values(p.events)) {
      const g = e.goals.find((x) => x.TaskID === id);
      if (!g) continue;
      if (g.claimed) return fail(ERR.ALREADY_CLAIMED, 'claimed');
      if (int(g.Step) < int(g.Total)) return fail(ERR.NOT_FINISHED, 'not finished');
      g.claimed = true;
      return ok(grantAll(p, g.taskReward));
    }
    return fail(ERR.UNKNOWN_ID, 'no such gift');
  };

  // ---- Mail --------------------------------------------------------------------------------------

  const MAIL_BOXES = { 1: 'system', 2: 'person', 3: 'vip', 4: 'pvp', 5: 'rank' };

  // Sends a mail: {title, content, reward: [{type, id, num}], type (1 system, 2 person...)}.
  function sendMail(uid, m) {
    const p = player(uid);
    const reward = Array.isArray(m.reward) ? m.reward.map((r) => ({ type: str(r.type), id: str(r.id || 0), num: str(r.num || 1) })) : [];
    const mail = { emailId: str(state.nextMailId++), type: str(MAIL_BOXES[m.type] ? m.type : 1),
                   title: str(m.title || ''), content: str(m.content || ''), reward,
                   receive: reward.length ? '1' : '0', time: str(now()) };
    p.mail.push(mail);
    if (opts.onMail) opts.onMail(p.uid, mail, MAIL_BOXES[mail.type]);
    return mail;
  }

  handlers['email/getUserEmail'] = (uid) => {
    const boxes = {};
    for (const m of player(uid).mail) (boxes[MAIL_BOXES[m.type]] = boxes[MAIL_BOXES[m.type]] || []).push(clone(m));
    return ok(boxes);
  };

  handlers['email/receiveUserEmail'] = (uid, q) => {
    const p = player(uid);
    const mail = p.mail.find((m) => m.emailId === str(q.emailId || ''));
    if (!mail) return fail(ERR.MAIL_GONE, 'no such mail');
    if (mail.receive !== '1') return fail(ERR.MAIL_TAKEN, 'received');
    mail.receive = '0';
    return ok(grantAll(p, mail.reward));
  };

  // ---- Auction -----------------------------------------------------------------------------------

  // A listing as the client reads it: waiting with "ShowTime", then selling with "EndTime".
  function listingView(l, viewer) {
    const { frozen, createdAt, Ucid, soldAt, buyer, collected, ...view } = l;
    if (!frozen) {
      const age = now() - createdAt;
      if (l.AuctionResult === '1' || age >= LISTING_WAIT + LISTING_SALE) {
        Object.assign(view, { AuctionStatus: '3', ShowTime: '0', EndTime: '0' });
      } else if (age < LISTING_WAIT) {
        Object.assign(view, { AuctionStatus: '2', ShowTime: str(LISTING_WAIT - age), EndTime: '0' });
      } else {
        Object.assign(view, { AuctionStatus: '1', ShowTime: '0', EndTime: str(LISTING_WAIT + LISTING_SALE - age) });
      }
    }
    if (str(l.SellerID) !== str(viewer)) view.AuctionResult = '0';
    return view;
  }

  const onSale = (l) => listingView(l, null).AuctionStatus === '1' && l.AuctionResult !== '1';

  handlers['auction/myauction'] = (uid) => {
    const key = str(uid || DEFAULT_PLAYER);
    return ok(state.market.filter((l) => str(l.SellerID) === key && !l.collected).map((l) => listingView(l, key)));
  };

  handlers['auction/search'] = (uid, q) => {
    const key = str(uid || DEFAULT_PLAYER);
    const type = int(q.ItemType, 0);
    const word = String(q.KeyWord || '').toLowerCase();
    // The type and the keyword sort out the listings; the fixture's (frozen, always on sale) only
    // with the rule that filters them (else they stand in every search, as the fixture answers a
    // fresh player).
    const matches = (l) => (!type || int(l.ItemType) === type) && (!word || String(l.KeyWord || '').toLowerCase().includes(word));
    let found = state.market.filter((l) => str(l.SellerID) !== key && l.AuctionResult !== '1' && !l.collected &&
      (l.frozen ? !rules.filterListings || matches(l) : ['1', '2'].includes(listingView(l, null).AuctionStatus) && matches(l)));
    const sort = int(q.SortBy, 0);
    if (sort === 2) found = found.slice().sort((a, b) => int(a.Price) - int(b.Price));
    if (sort === 3) found = found.slice().sort((a, b) => int(b.Price) - int(a.Price));
    const page = Math.max(1, int(q.page, 1));
    return ok(found.slice((page - 1) * 50, page * 50).map((l) => listingView(l, key)));
  };

  handlers['auction/getprice'] = (uid, q) => {
    const same = state.market.filter((l) => str(l.ItemType) === str(q.ItemType) && str(l.ItemID) === str(q.ItemID) && int(l.Count) > 0);
    if (!same.length) return opts.fixture('auction.getprice') || ok({ price: '333' });
    const unit = Math.round(same.reduce((s, l) => s + int(l.Price) / int(l.Count), 0) / same.length);
    return ok({ price: str(unit) });
  };

  handlers['auction/sell'] = (uid, q) => {
    const key = str(uid || DEFAULT_PLAYER);
    const p = player(key);
    const price = int(q.Price);
    const count = int(q.Count);
    const type = int(q.ItemType);
    if (!(price > 0) || !(count > 0) || Number.isNaN(type) || price > INT_MAX || count > INT_MAX) return fail(ERR.BAD_PARAM, 'bad listing');
    const cardId = str(q.ItemID || '-1');
    const fee = Math.floor(price * 0.05);
    const isCard = cardId !== '-1' && cardId !== '0';
    const short = shortOf(p, { coins: fee, items: isCard ? [] : [[type, q.ID, count]] });
    if (short) return short;
    let Ucid = '0';
    // A hero of a group must leave it before it is listed.
    const hero = isCard ? cardOf(p, cardId) : null;
    if (hero && int(hero.group_id, 0) > 0) return fail(ERR.BAD_PARAM, 'in a group');
    if (isCard) {
      const taken = takeCard(p, cardId);
      if (!taken) return fail(ERR.NO_CARD, 'no such card');
      Ucid = cardId;
      p.listedCards = p.listedCards || {};
      p.listedCards[cardId] = taken;
    } else {
      take(p, type, q.ID, count);
    }
    pay(p, 'coins', fee);
    const id = str(state.nextAuctionId++);
    state.market.push({ auctionID: id, AuctionStatus: '2', EndTime: '0', ShowTime: str(LISTING_WAIT), AuctionResult: '0',
                        ItemType: str(type), ItemID: q.ID !== undefined ? str(q.ID) : cardId, ID: q.ID !== undefined ? str(q.ID) : '0',
                        Count: str(count), Price: str(price), SellerID: key, KeyWord: str(q.KeyWord || ''),
                        createdAt: now(), Ucid });
    return ok({ auctionID: id, fee: str(fee) });
  };

  const listingOf = (id) => state.market.find((l) => l.auctionID === str(id)) || null;

  handlers['auction/buy'] = (uid, q) => {
    const key = str(uid || DEFAULT_PLAYER);
    const l = listingOf(q.auctionID);
    if (!l || l.collected) return fail(ERR.LISTING_GONE, 'no such listing');
    if (l.AuctionResult === '1') return fail(ERR.LISTING_SOLD, 'sold');
    if (str(l.SellerID) === key) return fail(ERR.OWN_LISTING, 'own listing');
    if (!l.frozen && !onSale(l)) return fail(ERR.LISTING_GONE, 'not on sale');
    const p = player(key);
    const short = shortOf(p, { coins: int(l.Price) });
    if (short) return short;
    pay(p, 'coins', int(l.Price));
    l.AuctionResult = '1';
    l.AuctionStatus = '3';
    l.EndTime = '0';
    l.buyer = key;
    let Ucid = '0';
    const seller = state.players[str(l.SellerID)];
    const listed = seller && seller.listedCards && seller.listedCards[l.Ucid];
    if (listed) {
      delete seller.listedCards[l.Ucid];
      Ucid = newCardId();
      listed.record = Array.isArray(listed.record) ? [Ucid, listed.record[1], '0'] : { ...listed.record, id: Ucid, group_id: '0' };
      giveBack(p, listed);
    } else if ([15, 24, 26].includes(int(l.ItemType))) {
      Ucid = newCardId();
      giveBack(p, { type: int(l.ItemType), record: int(l.ItemType) === 15 ? { ...newHero(l.ID || l.ItemID), id: Ucid }
                                                                               : [Ucid, str(l.ID || l.ItemID), '0'] });
    } else {
      grant(p, l.ItemType, l.ItemID, l.Count);
    }
    return ok({ auctionID: l.auctionID, Ucid, Price: l.Price });
  };

  // The seller takes back a listing that has not sold: the item returns.
  handlers['auction/cancel'] = (uid, q) => {
    const key = str(uid || DEFAULT_PLAYER);
    const l = listingOf(q.auctionID);
    if (!l || l.collected) return fail(ERR.LISTING_GONE, 'no such listing');
    if (str(l.SellerID) !== key) return fail(ERR.NOT_YOURS, 'not yours');
    if (l.AuctionResult === '1') return fail(ERR.LISTING_SOLD, 'sold');
    l.collected = true;
    return ok({ Ucid: returnItem(player(key), l) });
  };

  function returnItem(p, l) {
    const listed = p.listedCards && p.listedCards[l.Ucid];
    if (listed) {
      delete p.listedCards[l.Ucid];
      giveBack(p, listed);
      return l.Ucid;
    }
    if (![15, 24, 26].includes(int(l.ItemType))) grant(p, l.ItemType, l.ItemID, l.Count);
    return '0';
  }

  // The seller collects a finished listing: the price when sold, else the item.
  handlers['auction/getmyauction'] = (uid, q) => {
    const key = str(uid || DEFAULT_PLAYER);
    const l = listingOf(q.auctionID);
    if (!l || l.collected) return fail(ERR.LISTING_GONE, 'no such listing');
    if (str(l.SellerID) !== key) return fail(ERR.NOT_YOURS, 'not yours');
    const p = player(key);
    if (l.AuctionResult === '1') {
      l.collected = true;
      credit(p, 'coins', int(l.Price));
      return ok({ AuctionResult: '1', Price: l.Price, Ucid: '0' });
    }
    if (!l.frozen && listingView(l, key).AuctionStatus !== '3') return fail(ERR.NOT_FINISHED_LISTING, 'still on sale');
    l.collected = true;
    return ok({ AuctionResult: '0', Price: '0', Ucid: returnItem(p, l) });
  };

  // A listing put up earlier (for tests): the seller lists through auction/sell, the listing is
  // made `age` seconds old (past the wait it sells; past the sale it is over, unsold), and a
  // buyer, when one is named, buys it through auction/buy. Returns the listing's id, or the
  // failed reply.
  function postListing(o) {
    const seller = str(o.seller || DEFAULT_PLAYER);
    const sold = handlers['auction/sell'](seller, { ItemID: str(o.ItemID || '-1'), ID: str(o.ID), ItemType: str(o.ItemType),
                                                    Count: str(o.Count || 1), Price: str(o.Price), KeyWord: str(o.KeyWord || '') });
    if (sold.optcode !== 'true') return { failed: sold };
    const l = listingOf(sold.data.auctionID);
    l.createdAt -= Math.max(0, int(o.age, 0));
    if (o.buyer !== undefined) {
      const bought = handlers['auction/buy'](str(o.buyer), { auctionID: l.auctionID });
      if (bought.optcode !== 'true') return { failed: bought };
    }
    return { auctionID: l.auctionID };
  }

  // ---- Friends -------------------------------------------------------------------------------------

  function friendEntry(viewer, id) {
    const who = personOf(id) || { name: 'Player' + id, headId: 1, exp: 0 };
    const other = state.players[str(id)];
    return { role_id: str(id), name: who.name, head_id: str(who.headId), exp: str(who.exp),
             rankScore: str(other ? other.rankScore : 0), is_game_friend: '1', last_login_t: '120',
             is_can_send_energy: viewer.energyGiven[id] === today() ? 'false' : 'true',
             is_can_get_energy: viewer.energyTaken[id] === today() ? 'false' : 'true' };
  }

  handlers['friend/FriendList'] = (uid) => {
    const p = player(uid);
    return ok({ friendInfo: p.friends.map((id) => friendEntry(p, id)), friendNum: str(p.friends.length) });
  };

  handlers['friend/msgList'] = (uid) => {
    const p = player(uid);
    const known = new Set([p.uid, ...p.friends, ...p.requests]);
    const recommend = Object.keys(PEOPLE).concat(Object.keys(state.players)).filter((id, i, a) => a.indexOf(id) === i && !known.has(id))
      .slice(0, 5).map((id) => { const w = personOf(id); return { userId: id, nickname: w.name, headId: str(w.headId), exp: str(w.exp) }; });
    const requests = p.requests.map((id) => { const e = friendEntry(p, id); return { role_id: e.role_id, name: e.name, head_id: e.head_id, exp: e.exp, rankScore: e.rankScore }; });
    return ok({ friendInfo: requests, friendList: recommend });
  };

  function befriend(a, b) {
    const pa = player(a), pb = state.players[str(b)];
    if (!pa.friends.includes(str(b))) pa.friends.push(str(b));
    pa.requests = pa.requests.filter((x) => x !== str(b));
    if (pb) {
      if (!pb.friends.includes(str(a))) pb.friends.push(str(a));
      pb.requests = pb.requests.filter((x) => x !== str(a));
    }
  }

  // A request to a player: people who are no account accept at once; players find it in their list.
  handlers['friend/Send'] = (uid, q) => {
    const p = player(uid);
    const to = str(q.mubiao_id || '').trim();
    if (!to) return fail(ERR.BAD_PARAM, 'no mubiao_id');
    if (to === p.uid) return fail(ERR.SELF, 'self');
    if (!personOf(to)) return fail(ERR.NO_PLAYER, 'no such player');
    if (p.friends.includes(to)) return fail(ERR.ALREADY_FRIEND, 'already a friend');
    if (p.requests.includes(to)) { befriend(p.uid, to); return ok({}); }
    if (PEOPLE[to] && !(opts.accountOf && opts.accountOf(to))) { befriend(p.uid, to); return ok({}); }
    const other = player(to);
    if (!other.requests.includes(p.uid)) other.requests.push(p.uid);
    return ok({});
  };

  handlers['friend/Gree'] = (uid, q) => {
    const p = player(uid);
    const from = str(q.mubiao_id || '');
    if (!p.requests.includes(from)) return fail(ERR.NO_REQUEST, 'no such request');
    befriend(p.uid, from);
    return ok(friendEntry(p, from));
  };

  handlers['friend/JuJue'] = (uid, q) => {
    const p = player(uid);
    const from = str(q.mubiao_id || '');
    if (!p.requests.includes(from)) return fail(ERR.NO_REQUEST, 'no such request');
    p.requests = p.requests.filter((x) => x !== from);
    return ok({});
  };

  handlers['friend/DelFriend'] = (uid, q) => {
    const p = player(uid);
    const id = str(q.mubiao_id || '');
    if (!p.friends.includes(id)) return fail(ERR.NO_PLAYER, 'not a friend');
    p.friends = p.friends.filter((x) => x !== id);
    const other = state.players[id];
    if (other) other.friends = other.friends.filter((x) => x !== p.uid);
    return ok({});
  };

  handlers['friend/FriendInfo'] = (uid, q) => {
    const p = player(uid);
    const id = str(q.mubiao_id || '');
    const who = personOf(id);
    if (!who) return fail(ERR.NO_PLAYER, 'no such player');
    const other = state.players[id];
    return ok({ role_id: id, user_name: who.name, head_id: str(who.headId), exp: str(who.exp),
                rankScore: str(other ? other.rankScore : 0), is_friend: p.friends.includes(id) ? '1' : '0',
                is_can_pk: 'true', fight_card_list: [] });
  };

  handlers['friend/SendSprit'] = (uid, q) => {
    const p = player(uid);
    const id = str(q.mubiao_id || '');
    if (!p.friends.includes(id)) return fail(ERR.NO_PLAYER, 'not a friend');
    p.energyGiven[id] = today();
    return ok({});
  };
  handlers['friend/AutoSendSprit'] = (uid) => {
    const p = player(uid);
    for (const id of p.friends) p.energyGiven[id] = today();
    return ok({});
  };
  handlers['friend/GetSprit'] = (uid, q) => {
    const p = player(uid);
    const id = str(q.mubiao_id || '');
    if (!p.friends.includes(id)) return fail(ERR.NO_PLAYER, 'not a friend');
    if (p.energyTaken[id] === today()) return fail(ERR.NO_ENERGY_LEFT, 'taken today');
    p.energyTaken[id] = today();
    credit(p, 'energy', 2);
    return ok({ energy: str(p.energy) });
  };
  handlers['friend/AutoGetSprit'] = (uid) => {
    const p = player(uid);
    const open = p.friends.filter((id) => p.energyTaken[id] !== today());
    if (!open.length) return fail(ERR.NO_ENERGY_LEFT, 'nothing to collect');
    for (const id of open) p.energyTaken[id] = today();
    credit(p, 'energy', 2 * open.length);
    return ok({ energy: str(p.energy) });
  };

  // ---- Energy bought with gems ---------------------------------------------------------------------

  // The player's VIP level: the highest of VipData whose gems (Diamond) the player has bought.
  function vipLevelOf() {
    const bought = int(opts.vipDiamond, 0);
    return rows('VipData').filter((r) => r.Diamond <= bought).reduce((lev, r) => Math.max(lev, r.Lev), 0);
  }

  // The n-th energy purchase of a day costs min(300, 80 n) gems for "energy_max" energy; the VIP
  // level's BuyEnergyLimit purchases a day.
  // The energy purchases a player made today.
  function energyBuysToday(uid) {
    const p = player(uid);
    return p.energyBuys && p.energyBuys.day === today() ? p.energyBuys.count : 0;
  }

  handlers['vip/buyenergy'] = (uid) => {
    const p = player(uid);
    const bought = energyBuysToday(uid);
    const vip = rows('VipData').find((r) => r.Lev === vipLevelOf());
    if (vip && bought >= vip.BuyEnergyLimit) return fail(ERR.PRODUCT_LIMIT, 'no energy purchase left today');
    const n = bought + 1;
    const price = { cash: Math.min(300, 80 * n) };
    const short = shortOf(p, price);
    if (short) return short;
    charge(p, price);
    const num = staticNumber('energy_max') || 100;
    credit(p, 'energy', num);
    p.energyBuys = { day: today(), count: n };
    return ok({ energy: str(p.energy), diamond: str(p.cash) });
  };

  // ---- VIP gifts -----------------------------------------------------------------------------------

  // The gift packs are the fixture's; a pack the fixture offers ("buy" 1) can be bought once, and
  // the player's bought packs are kept as "vipGifts".
  const vipGiftList = () => {
    const list = asFixture('vip.getvipgiftlist');
    return list.optcode === 'true' && Array.isArray(list.data) ? list : null;
  };
  const boughtVipGifts = (p) => p.vipGifts || [];

  handlers['vip/getvipgiftlist'] = (uid) => {
    const list = vipGiftList();
    if (!list) return asFixture('vip.getvipgiftlist');
    const bought = boughtVipGifts(player(uid));
    return ok(list.data.map((g) => (bought.includes(str(g.gift_id)) ? { ...g, buy: '0' } : g)));
  };
  handlers['vip/BuyVipGift'] = (uid, q) => {
    const p = player(uid), list = vipGiftList();
    const gift = list && list.data.find((g) => str(g.gift_id) === str(q.giftId));
    if (!gift) return fail(ERR.UNKNOWN_ID, 'no such gift');
    if (str(gift.buy) !== '1' || boughtVipGifts(p).includes(str(gift.gift_id))) return fail(ERR.ALREADY_CLAIMED, 'gift bought');
    if (vipLevelOf() < int(gift.vip_level, 0)) return fail(ERR.VIP_LEVEL, 'VIP level too low');
    const short = shortOf(p, { cash: int(gift.price, 0) });
    if (short) return short;
    pay(p, 'cash', int(gift.price, 0));
    p.vipGifts = boughtVipGifts(p).concat(str(gift.gift_id));
    const items = Array.isArray(gift.info) ? gift.info : [];
    return ok(items.map((it) => {
      const type = int(it.type, 0);
      const before = type === 15 ? p.cards.length : type === 24 ? p.equip.length : -1;
      grant(p, it.type, it.id, it.num);
      // Cards and equipment travel with the ids the world gave them.
      const cardId = type === 15 ? p.cards[before].id : type === 24 ? p.equip[before][0] : '0';
      return { type: str(it.type), id: cardId, num: str(it.num), card_id: str(it.id), trade_type: '1' };
    }));
  };

  // ---- Heads ---------------------------------------------------------------------------------------

  // The portraits a player may show (Headicon): the bought ones (type 3) are kept as "heads", the
  // chosen one as "headId" (none until the player chooses: the account's head stands).
  const headRow = (headId) => rows('Headicon').find((r) => str(r.headId) === str(headId)) || null;
  const ownedHeads = (p) => p.heads || [];

  handlers['userhead/getUserHeadList'] = (uid) => ok(ownedHeads(player(uid)).slice());
  handlers['userhead/setUserHead'] = (uid, q) => {
    const p = player(uid), row = headRow(q.headId);
    if (!row) return fail(ERR.UNKNOWN_ID, 'no such head');
    if (int(row.type, 0) === 3 && !ownedHeads(p).includes(str(row.headId))) return fail(ERR.BAD_PARAM, 'head not bought');
    p.headId = str(row.headId);
    return ok();
  };
  handlers['userhead/buyHead'] = (uid, q) => {
    const p = player(uid), row = headRow(q.headId);
    if (!row || int(row.type, 0) !== 3) return fail(ERR.UNKNOWN_ID, 'no head for sale');
    if (ownedHeads(p).includes(str(row.headId))) return fail(ERR.BAD_PARAM, 'head already bought');
    const short = shortOf(p, { cash: int(row.info, 0) });
    if (short) return short;
    pay(p, 'cash', int(row.info, 0));
    p.heads = ownedHeads(p).concat(str(row.headId));
    p.headId = str(row.headId);
    return ok();
  };

  // ---- Rankings ------------------------------------------------------------------------------------

  // Five boards from the world's players (accounts and the people above), best first.
  function board(viewerKey, ids, scoreOf) {
    const list = ids.map((id) => ({ id: str(id), score: scoreOf(id) })).sort((a, b) => b.score - a.score || int(a.id) - int(b.id))
      .slice(0, 50);
    const at = list.findIndex((r) => r.id === viewerKey);
    return { rank: str(at + 1), list: list.map((r) => { const w = personOf(r.id) || { name: 'Player' + r.id, exp: 0 };
      return { id: r.id, name: w.name, exp: str(w.exp), fight_score: str(r.score) }; }) };
  }

  function rankList(uid, corpsBoard) {
    const p = player(uid);
    const everyone = Object.keys(state.players).concat(Object.keys(PEOPLE)).filter((id, i, a) => a.indexOf(id) === i);
    const peopleScore = (id, field, base) => (state.players[id] ? state.players[id][field] : int(id) % 97 * base);
    return {
      friend_rank: board(p.uid, [p.uid, ...p.friends], (id) => peopleScore(id, 'fightScore', 100)),
      fight_rank: board(p.uid, everyone, (id) => peopleScore(id, 'fightScore', 100)),
      rank_rank: board(p.uid, everyone, (id) => peopleScore(id, 'rankScore', 10)),
      pvp_rank: board(p.uid, everyone, (id) => peopleScore(id, 'pvpScore', 10)),
      corps_rank: corpsBoard ? corpsBoard(p.uid) : { rank: '0', list: [] },
    };
  }

  // ---- Corps depot and shop ------------------------------------------------------------------------
  // The depot belongs to the player's corps (corpsOf(uid), given by the corps code; a player
  // outside every corps sees that of a stand-in corps "0"); the corps shop to the player.

  function depotOf(corpsId) {
    const key = str(corpsId || '0');
    if (!state.depots[key]) {
      const items = ((fixture('corps.packageindex') || {}).data || {}).Items || [];
      state.depots[key] = { items };
    }
    return state.depots[key];
  }

  // The corps shop is each player's own, as the item shop is: its offers, what the player bought of
  // them ("Times") and the player's paid refreshes.
  function corpsShop(uid) {
    const p = player(uid);
    if (!p.corpsMall) p.corpsMall = { mall: null };
    return p.corpsMall;
  }

  // Takes count (at most what the grid holds) out of a depot grid into the player's holdings.
  function pullFromGrid(p, d, grid, here, count) {
    const held = int(here.Count, 0);
    const taken = { ...here, Count: str(count) };
    if (here.ID !== '-1' && d.cards && d.cards[here.ID]) {
      giveBack(p, d.cards[here.ID]);
      delete d.cards[here.ID];
      d.items[grid] = { ...here, ID: '-1', Count: '0' };
    } else {
      grant(p, here.ItemType, here.ItemID, count);
      d.items[grid] = { ...here, ID: held > count ? here.ID : '-1', Count: str(held - count) };
    }
    return taken;
  }

  function corpsHandlers(corpsOf) {
    const depot = (uid) => depotOf(corpsOf(str(uid || DEFAULT_PLAYER)));
    return {
      'corps/packageindex': (uid) => ok({ Items: clone(depot(uid).items) }),
      'corps/packagepush': (uid, q) => {
        const p = player(uid);
        const d = depot(uid);
        const grid = int(q.GridIndex);
        const count = int(q.Count);
        if (!(grid >= 0 && grid < DEPOT_GRIDS)) return fail(ERR.GRID, 'no such grid');
        if (!(count > 0) || q.ItemType === undefined) return fail(ERR.BAD_PARAM, 'bad item');
        // The fixture lists the first grids only; the others stand empty until something goes in.
        const empty = () => ({ ID: '-1', ItemType: '4', ItemID: '1', Count: '0', Level: '1', SkillLev: '1' });
        const here = d.items[grid] || empty();
        // A stack travels with its item's id as "ID"; a hero, equipment or weapon with its card id.
        const isCard = CARD_TYPES.includes(int(q.ItemType));
        const cardId = isCard ? str(q.ID || '-1') : '-1';
        if (int(here.Count) > 0 && (str(here.ItemType) !== str(q.ItemType) || str(here.ItemID) !== str(q.ItemID) || cardId !== '-1')) {
          return fail(ERR.GRID, 'grid taken');
        }
        let entry = { ID: '-1', ItemType: str(q.ItemType), ItemID: str(q.ItemID), Count: str(int(here.Count, 0) + count), Level: '1', SkillLev: '1' };
        // A hero of a group must leave it before it is given away.
        const hero = cardOf(p, cardId);
        if (hero && int(hero.group_id, 0) > 0) return fail(ERR.BAD_PARAM, 'in a group');
        const taken = cardId !== '-1' && cardId !== '0' ? takeCard(p, cardId) : null;
        if (taken) {
          const r = taken.record;
          entry = { ID: cardId, ItemType: str(q.ItemType), ItemID: str(q.ItemID), Count: '1',
                    Level: str(Array.isArray(r) ? 1 : r.level), SkillLev: str(Array.isArray(r) ? 1 : r.skill) };
          d.cards = d.cards || {};
          d.cards[cardId] = taken;
        } else if (cardId !== '-1' && cardId !== '0') {
          if (rules.heldOnly) return fail(ERR.NO_CARD, 'no such card');
          // A card the world never handed out (a test's own): it goes in as the fixture's success
          // had it, and comes out as a new card of its kind.
          entry = { ...entry, ID: cardId, Count: '1' };
        } else {
          const short = shortOf(p, { items: [[q.ItemType, q.ItemID, count]] });
          if (short) return short;
          take(p, q.ItemType, q.ItemID, count);
        }
        while (d.items.length < grid) d.items.push(empty());
        d.items[grid] = entry;
        return ok();
      },
      'corps/packagepull': (uid, q) => {
        const p = player(uid);
        const d = depot(uid);
        const grid = int(q.GridIndex);
        if (!(grid >= 0 && grid < DEPOT_GRIDS)) return fail(ERR.GRID, 'no such grid');
        const here = d.items[grid] || { Count: '0' };
        const held = int(here.Count, 0);
        if (held <= 0) return fail(ERR.GRID_EMPTY, 'grid empty');
        const count = Math.max(1, int(q.Count, held));
        if (count > held && rules.funds) return fail(ERR.GRID_SHORT, 'not that many in the grid');
        return ok(pullFromGrid(p, d, grid, here, Math.min(held, count)));
      },
      'corps/mall': (uid) => ok(mallView(corpsShop(uid), 'corps.mall')),

      'corps/RefreshMall': (uid) => {
        const shop = corpsShop(uid);
        const m = mallOf(shop, 'corps.mall');
        const price = refreshPrice('GuildShopRefreshPrice', m.RefreshTimes + 1);
        const short = shortOf(player(uid), { cash: price });
        if (short) return short;
        pay(player(uid), 'cash', price);
        m.RefreshTimes += 1;
        m.Products = m.Products.slice().reverse().map((x) => ({ ...x, Times: '0' }));
        return ok(mallView(shop, 'corps.mall'));
      },
      'corps/buy': (uid, q) => buy(uid, q, corpsShop(uid), 'corps.mall', 'GuildShopProducts', 'corpsCoins', corpsItem),
    };
  }

  // ---- Shops ---------------------------------------------------------------------------------------

  function mallOf(holder, fixtureName) {
    if (!holder.mall) {
      const f = (fixture(fixtureName) || {}).data || { Products: [], RefreshCD: '3600', RefreshTimes: '0' };
      holder.mall = { Products: f.Products || [], RefreshCD: f.RefreshCD || '3600', RefreshTimes: int(f.RefreshTimes, 0) };
    }
    return holder.mall;
  }

  function mallView(holder, fixtureName) {
    const m = mallOf(holder, fixtureName);
    return { Products: clone(m.Products), RefreshCD: str(m.RefreshCD), RefreshTimes: str(m.RefreshTimes) };
  }

  function refreshPrice(table, times) {
    const list = rows(table).slice().sort((a, b) => a.Times - b.Times);
    const r = list.find((x) => x.Times >= times) || list[list.length - 1];
    return r ? r.Price : 0;
  }

  const corpsItem = (product) => ({ ID: '-1', ItemType: str(product.ItemType), ItemID: str(product.ItemID),
                                    Count: str(product.Num), Level: '1', SkillLev: '1' });

  function buy(uid, q, holder, fixtureName, table, coinField, replyOf) {
    const p = player(uid);
    const id = str(q.ProductID || '');
    const m = mallOf(holder, fixtureName);
    const offer = m.Products.find((x) => str(x.ProductID) === id);
    if (!offer) return fail(ERR.PRODUCT, 'no such product');
    const product = rows(table).find((r) => str(r.ProductID) === id);
    if (product && product.Times > 0 && int(offer.Times, 0) >= product.Times) return fail(ERR.PRODUCT_LIMIT, 'sold out');
    if (!product) {
      offer.Times = str(int(offer.Times, 0) + 1);
      return opts.fixture(fixtureName.replace(/\.\w+$/, '.buy')) || ok({});
    }
    const price = Math.round(product.Price * (1 - int(offer.Discount, 0) / 100));
    const field = coinField || (product.Currency === 1 ? 'coins' : 'cash');
    const short = shortOf(p, { [field]: price });
    if (short) return short;
    offer.Times = str(int(offer.Times, 0) + 1);
    pay(p, field, price);
    grant(p, product.ItemType, product.ItemID, product.Num);
    return ok(replyOf ? replyOf(product) : {});
  }

  handlers['mall/index'] = (uid) => ok(mallView(player(uid), 'mall.index'));
  handlers['mall/RefreshMall'] = (uid) => {
    const p = player(uid);
    const m = mallOf(p, 'mall.index');
    const price = refreshPrice('ShopRefreshPrice', m.RefreshTimes + 1);
    const short = shortOf(p, { cash: price });
    if (short) return short;
    pay(p, 'cash', price);
    m.RefreshTimes += 1;
    m.Products = m.Products.slice().reverse().map((x) => ({ ...x, Times: '0' }));
    return ok(mallView(p, 'mall.index'));
  };
  handlers['mall/buy'] = (uid, q) => buy(uid, q, player(uid), 'mall.index', 'ShopProducts', null, null);

  // ---- Wild explorations ---------------------------------------------------------------------------

  // The monsters of an exploration from the world's wild pool (opts.wildHeroes), when it has one:
  // as many as the client asks for ("monseter_num"), at its average levels, each draw going on five
  // heroes after the player's last one, so that every hero of the pool stands in a team's front row
  // (the five that fight first) in turn.
  function drawWildMonsters(p, q, reply) {
    const pool = opts.wildHeroes || [];
    if (!pool.length) return reply;
    const count = Math.max(1, Math.min(10, int(q.monseter_num, 5)));
    const level = str(Math.max(1, int(q.average_level, 1)));
    const skill = str(Math.max(1, int(q.average_skill_level, 1)));
    const at = int(p.wildMonsterAt, 0);
    p.wildMonsterAt = (at + Math.min(count, WILD_FRONT_ROW)) % pool.length;
    const cards = Array.from({ length: count }, (_, i) => ({ card_id: str(pool[(at + i) % pool.length]), card_level: level, skill_level: skill }));
    return Object.assign(reply, { data: Object.assign(reply.data, { card_list: cards }) });
  }

  // The monster draw of an exploration: the fixture's monsters, and on every fourth exploration of
  // a wild dungeon (per player) the boss the world boss reply names, whom the client then fights.
  handlers['monster/randMonster'] = (uid, q) => {
    const p = player(uid);
    const reply = clone(asFixture('monster.randMonster'));
    if (reply.optcode !== 'true' || !reply.data || typeof reply.data !== 'object') return reply;
    const draws = p.wildDraws || (p.wildDraws = {});
    const dungeon = str(int(q.dungeon_id, 0));
    draws[dungeon] = (draws[dungeon] || 0) + 1;
    if (draws[dungeon] % WILD_BOSS_EVERY !== 0) return drawWildMonsters(p, q, reply);
    const boss = ((fixture('boss.current') || {}).data || {}).bossId || '4001';
    return Object.assign(reply, { data: Object.assign(reply.data, { boss_id: str(boss), card_list: [] }) });
  };

  // Raises or lowers cards of a player ([{id, level, skill, weapon}]; a card it does not hold is
  // skipped). "weapon" (a WeaponData id) puts a new weapon of that kind on the card in place of
  // the one it wears, which is gone; 0 takes it off for good.
  function setCards(uid, list) {
    const p = player(uid);
    for (const c of Array.isArray(list) ? list : []) {
      const card = p.cards.find((k) => k.id === str(c && c.id));
      if (!card) continue;
      if (c.level !== undefined) card.level = str(Math.min(MAX_CARD_LEVEL, bounded(int(c.level, 1), 1)));
      if (c.skill !== undefined) card.skill = str(bounded(int(c.skill, 1), 1));
      if (c.weapon !== undefined) {
        const kind = int(c.weapon, 0);
        card.weapon = kind > 0 ? { [newCardId()]: str(kind) } : {};
      }
    }
  }

  // Sets the steps of a player's event goals ({goal id: step}, at most the goal's total).
  function setEventSteps(uid, steps) {
    for (const event of Object.values(player(uid).events)) {
      for (const g of event.goals) {
        if (steps[g.TaskID] !== undefined) g.Step = str(Math.min(int(g.Total, 0), Math.max(0, int(steps[g.TaskID], 0))));
      }
    }
  }

  // Puts a goal into one of a player's events (POST /__control/event): {"event": name, "info":
  // {sub_title, desc, jump_page} for an event the player does not have yet, "goal": {"TaskID",
  // "Step", "Total", "taskTitle", "taskDesc", "taskReward": [{type, id, num}]}}. A goal of the same
  // id in that event is replaced, unclaimed. Answers null, or what is wrong with the command.
  function setEventGoal(uid, o) {
    const name = typeof o.event === 'string' ? o.event : '';
    if (!/^[A-Za-z0-9_-]{1,40}$/.test(name)) return 'event: a name of letters, digits, "-" and "_"';
    const g = o.goal;
    if (!g || typeof g !== 'object' || Array.isArray(g)) return 'goal: an object';
    const id = str(g.TaskID === undefined ? '' : g.TaskID);
    if (!/^[0-9]{1,9}$/.test(id)) return 'goal.TaskID: a number';
    // A goal without a total is done in one step, one without a step is reached.
    const total = g.Total === undefined ? 1 : int(g.Total);
    const step = g.Step === undefined ? total : int(g.Step);
    if (!(total >= 1 && total <= INT_MAX) || !(step >= 0 && step <= INT_MAX)) return 'goal.Step, goal.Total: counts';
    if (!Array.isArray(g.taskReward) || !g.taskReward.length) return 'goal.taskReward: a list of rewards';
    const reward = [];
    for (const r of g.taskReward) {
      const [type, rid, num] = [int(r && r.type), int(r && (r.id === undefined ? 0 : r.id)), int(r && (r.num === undefined ? 1 : r.num))];
      if (!(type > 0) || !(rid >= 0 && rid <= INT_MAX) || !(num >= 1 && num <= INT_MAX)) return 'goal.taskReward: {type, id, num} numbers';
      // Cards are made one by one: a reward of cards stays a handful.
      if ([15, 24, 26].includes(type) && num > 100) return 'goal.taskReward: at most 100 cards a reward';
      reward.push({ type: str(type), id: str(rid), num: str(num) });
    }
    const p = player(uid);
    const info = o.info && typeof o.info === 'object' ? o.info : {};
    const event = p.events[name] || (p.events[name] = {
      info: { sub_title: str(info.sub_title || name), desc: str(info.desc || ''), jump_page: str(int(info.jump_page, 0)) }, goals: [] });
    const goal = { TaskID: id, Step: str(Math.min(step, total)), Total: str(total), taskTitle: str(g.taskTitle || ''),
                   taskDesc: str(g.taskDesc || ''), taskReward: reward, claimed: false };
    const at = event.goals.findIndex((x) => x.TaskID === id);
    if (at >= 0) event.goals[at] = goal; else event.goals.push(goal);
    return null;
  }

  // Sets a player's tasks ({task id: {"step", "total", "claimed"}}): a task of the static data's
  // my tasks or daily tasks takes the progress given (a part left out stays); one it lacks is
  // skipped.
  function setTasks(uid, given) {
    const p = player(uid);
    for (const [id, o] of Object.entries(given && typeof given === 'object' ? given : {})) {
      const r = rows('TaskLibrary').find((x) => str(x.ID) === str(id) && (x.Type === 4 || x.Type === 1));
      if (!r || !o || typeof o !== 'object') continue;
      const t = p.tasks[r.ID] || (p.tasks[r.ID] = { type: r.Type, step: 0, total: 1, claimed: false });
      if (o.total !== undefined) t.total = bounded(int(o.total, 1), 1);
      if (o.step !== undefined) t.step = Math.min(t.total, bounded(int(o.step, 0)));
      if (o.claimed !== undefined) t.claimed = Boolean(o.claimed);
    }
  }

  // Sets a player's sign-in ({"days": days signed, "today": whether today's is signed}).
  function setSignIn(uid, o) {
    const s = player(uid).signin;
    if (o.days !== undefined) s.number = bounded(int(o.days, 0));
    if (o.today !== undefined) {
      s.reward = o.today ? 0 : 1;
      s.day = o.today ? today() : '';
    }
  }

  // Replaces parts of a player's collection, each given in the shape its reply carries: "cards" as
  // user/cards lists them (a hero's "equip", "bind_equip" and "weapon" {card id: static id} are
  // what it wears), "groups" as group/get, "equipment" and "weapons" as the bags' [card id, static
  // id, bound] entries, "items" the stacks {item type: {static id: count}}. A part left out stays;
  // an entry without an id is skipped. Cards made later get ids above every id given.
  function setCollection(uid, o) {
    const p = player(uid);
    const ids = [];
    const idOf = (v) => {
      const id = str(v === undefined || v === null ? '' : v);
      if (/^[1-9][0-9]{0,9}$/.test(id) && int(id, 0) < INT_MAX) ids.push(int(id, 0));
      return id;
    };
    const worn = (m) => Object.fromEntries(Object.entries(m && typeof m === 'object' ? m : {}).map(([k, v]) => [idOf(k), str(v)]));
    if (Array.isArray(o.cards)) {
      p.cards = o.cards.filter((c) => c && typeof c === 'object' && c.id !== undefined && c.cid !== undefined).map((c) => {
        const card = { id: idOf(c.id), cid: str(c.cid), level: str(Math.min(MAX_CARD_LEVEL, bounded(int(c.level, 1), 1))),
                       skill: str(bounded(int(c.skill, 1), 1)), status: str(c.status || '0'), group_id: str(c.group_id || '0') };
        for (const slot of ['equip', 'bind_equip', 'weapon']) if (c[slot]) card[slot] = worn(c[slot]);
        if (c.components !== undefined) card.components = str(c.components);
        return card;
      });
    }
    if (Array.isArray(o.groups)) {
      p.groups = o.groups.filter((g) => g && typeof g === 'object' && g.id !== undefined)
        .map((g) => ({ id: str(g.id), level: str(g.level || g.id), commander: str(g.commander || '0'),
                       list: (Array.isArray(g.list) ? g.list : []).map(str) }));
    }
    const bag = (list) => list.filter((e) => Array.isArray(e) && e.length >= 2).map((e) => [idOf(e[0]), str(e[1]), str(e[2] || '0')]);
    if (Array.isArray(o.equipment)) p.equip = bag(o.equipment);
    if (Array.isArray(o.weapons)) p.weapon = bag(o.weapons);
    if (o.items && typeof o.items === 'object') {
      p.stacks = {};
      addStacks(uid, o.items);
    }
    if (ids.length) state.nextCardId = Math.max(state.nextCardId, Math.max(...ids) + 1);
  }

  // Sets how many explorations of each wild dungeon a player has made ({dungeon id: count}).
  function setWildDraws(uid, draws) {
    const p = player(uid);
    p.wildDraws = {};
    for (const [dungeon, count] of Object.entries(draws || {})) p.wildDraws[str(int(dungeon, 0))] = Math.max(0, int(count, 0));
  }

  // A won wild fight (monster/pkAfter): the dungeon's progress holds its exploration level (the
  // dungeon's own id) won, and the exploration's energy (WildConf "energy") is paid, as the client
  // pays it on a win; a lost fight costs nothing.
  handlers['monster/pkAfter'] = (uid, q) => {
    const p = player(uid);
    const dungeon = str(int(q.dungeon_id, 0));
    if ((q.is_win === '1' || q.is_win === 'true') && dungeon !== '0') {
      recordLevel(p, dungeon, dungeon, 2, int(q.Rank, 1), 0);
      const conf = rows('WildConf').find((r) => str(r.id) === dungeon);
      if (conf && conf.energy >= 1) charge(p, { energy: conf.energy });
    }
    return asFixture('monster.pkAfter');
  };

  // ---- Wild and boss tasks ------------------------------------------------------------------------
  // The fixtures' task lists (task/wild, boss/current's "taskList": their progress), each finished
  // task claimed once a player and dungeon for its TaskLibrary reward; the lists leave out what the
  // player claimed.

  const wildClaimKey = (q, kind) => `${kind}:${int(q.dungeon_id, 0)}:${str(q.TaskID || '')}`;
  const wildClaimed = (p, q, kind, id) => Boolean((p.wildClaims || {})[wildClaimKey({ dungeon_id: q.dungeon_id, TaskID: id }, kind)]);

  function wildTaskClaim(uid, q, kind, tasks, fixtureName) {
    const p = player(uid);
    const task = tasks.find((t) => str(t.TaskID) === str(q.TaskID || ''));
    if (!task) return rules.heldOnly ? fail(ERR.UNKNOWN_ID, 'no such task') : asFixture(fixtureName);
    if (wildClaimed(p, q, kind, task.TaskID)) return fail(ERR.ALREADY_CLAIMED, 'claimed');
    if (int(task.Step, 0) < int(task.Total, 0)) return fail(ERR.NOT_FINISHED, 'not finished');
    p.wildClaims = Object.assign(p.wildClaims || {}, { [wildClaimKey(q, kind)]: true });
    // The task library's reward, which the client flies in (a card's with the card id it was given).
    const reply = clone(asFixture(fixtureName));
    const r = rows('TaskLibrary').find((x) => str(x.ID) === str(task.TaskID));
    if (r) {
      const [made] = grant(p, r.RewardType, r.RewardID, r.Kind === 14 ? staticNumber('energy_max') : r.RewardNum);
      if (made) reply.RewardInfo = { ...(reply.RewardInfo || {}), ID: made };
    }
    return reply;
  }
  const wildTasks = () => { const f = fixture('task.wild'); return f && Array.isArray(f.data) ? f.data : []; };
  const bossTasks = () => { const d = (fixture('boss.current') || {}).data; return d && Array.isArray(d.taskList) ? d.taskList : []; };

  handlers['task/wild'] = (uid, q) => {
    const reply = clone(asFixture('task.wild'));
    if (reply.optcode === 'true' && Array.isArray(reply.data)) reply.data = reply.data.filter((t) => !wildClaimed(player(uid), q, 'wild', t.TaskID));
    return reply;
  };
  handlers['task/WildReward'] = (uid, q) => wildTaskClaim(uid, q, 'wild', wildTasks(), 'task.WildReward');
  handlers['task/wildBossReward'] = (uid, q) => wildTaskClaim(uid, q, 'boss', bossTasks(), 'task.wildBossReward');

  // ---- World boss ----------------------------------------------------------------------------------

  // One world boss for every player: the fixture's boss with the HP the players' hits left it; each
  // player's hits are counted. The status reply is the fixture's while nobody has hit it.
  function worldBoss() {
    if (!state.worldBoss) {
      const f = (fixture('boss.current') || {}).data || {};
      state.worldBoss = { bossId: str(f.bossId || '4001'), hp: int(f.hp, 30000), maxHP: int(f.maxHP, 30000), hits: {} };
    }
    return state.worldBoss;
  }

  // Sets the world boss's HP and most HP ({hp, maxHP}); the status reply reports them from then on.
  function setWorldBoss(o) {
    const boss = worldBoss();
    boss.maxHP = Math.max(1, int(o.maxHP, boss.maxHP));
    boss.hp = Math.min(boss.maxHP, Math.max(0, int(o.hp, boss.hp)));
  }

  handlers['boss/current'] = (uid, q) => {
    const reply = clone(asFixture('boss.current'));
    if (reply.optcode !== 'true' || !reply.data || typeof reply.data !== 'object') return reply;
    if (Array.isArray(reply.data.taskList)) reply.data.taskList = reply.data.taskList.filter((t) => !wildClaimed(player(uid), q || {}, 'boss', t.TaskID));
    if (!state.worldBoss) return reply;
    const boss = worldBoss();
    return Object.assign(reply, { data: Object.assign(reply.data, {
      bossId: boss.bossId, hp: str(boss.hp), maxHP: str(boss.maxHP), userHitTotal: str(boss.hits[str(uid)] || 0) }) });
  };

  // The fight's damage ("hitHP") comes off the boss's HP, and the player has hit it once more; the
  // dungeon's progress holds the boss fight (the level of the dungeon's id + 10000) as the client
  // keeps it: lost (8) unless won.
  handlers['boss/hitBossAfter'] = (uid, q) => {
    const damage = int(q.hitHP, -1);
    if (damage < 0) return fail(ERR.BAD_PARAM, 'no hitHP');
    const boss = worldBoss();
    if (q.bossId !== undefined && str(q.bossId) !== boss.bossId) return fail(ERR.UNKNOWN_ID, 'no such boss');
    boss.hp = Math.max(0, boss.hp - damage);
    boss.hits[str(uid)] = (boss.hits[str(uid)] || 0) + 1;
    const dungeon = int(q.dungeon_id, 0);
    const won = q.is_win === '1' || q.is_win === 'true';
    if (dungeon > 0) recordLevel(player(uid), str(dungeon), str(dungeon + BOSS_LEVEL_OFFSET), 2, won ? int(q.Rank, 1) : LOST_RANK, 0);
    return asFixture('boss.hitBossAfter');
  };

  // ---- Gacha ---------------------------------------------------------------------------------------

  function gachaPool() {
    const [first, last] = GACHA_HEROES;
    const ids = rows('HeroStaticData').map((h) => int(h.id)).filter((id) => id >= first && id <= last);
    const pool = ids.length ? Array.from(new Set(ids)).sort((a, b) => a - b)
      : Array.from({ length: last - first + 1 }, (_, i) => first + i);
    return pool;
  }

  // The next hero of the pool: a fixed walk that visits every hero before one comes again.
  function gachaHero() {
    const pool = gachaPool();
    const gcd = (a, b) => (b ? gcd(b, a % b) : a);
    let step = 37;
    while (gcd(step, pool.length) !== 1) step += 1;
    const k = state.gachaDraws || 0;
    state.gachaDraws = k + 1;
    return pool[(k * step) % pool.length];
  }

  // A number of the static data's StaticData table (0 when it lacks the key).
  function staticNumber(key) {
    const row = rows('StaticData').find((r) => r.key === key);
    return row ? Math.max(0, parseInt(row.value, 10) || 0) : 0;
  }

  // The free draws of a day: niudan/free as often as niudan/check's "niudan_times" (once without
  // it), the free gem draw and the free ten-draw once each.
  function freeDrawsOf(p) {
    if (!p.freeDraws || p.freeDraws.day !== today()) p.freeDraws = { day: today(), free: 0, yuanbao: 0, auto: 0 };
    return p.freeDraws;
  }
  const freeDrawLimit = (kind) => (kind === 'free' ? Math.max(1, int(((fixture('niudan.check') || {}).data || {}).niudan_times, 1)) : 1);

  // Draws join the collection with new card ids; the reply is the fixture's with the drawn cards.
  // A coin draw costs "gacha_gold" coins, a gem draw "gacha_yuanbao" gems and a ten-draw
  // "gacha_10" gems, unless it is one of the day's free draws (kind, given for those).
  function draw(uid, fixtureName, many, priceKey, field, freeKind, signInDay) {
    const p = player(uid);
    const reply = clone(asFixture(fixtureName));
    if (reply.optcode !== 'true') return reply;
    if (signInDay) {
      // The sign-in day's ten-draw: free, and the day is signed.
      signDay(p, signInDay);
    } else if (freeKind) {
      const used = freeDrawsOf(p);
      if (rules.drawPrices && used[freeKind] >= freeDrawLimit(freeKind)) return fail(ERR.FREE_DRAW_USED, 'free draw used today');
      used[freeKind] += 1;
    } else if (rules.drawPrices && priceKey) {
      const price = { [field]: staticNumber(priceKey) };
      const short = shortOf(p, price);
      if (short) return short;
      charge(p, price);
    }
    const data = reply.data && typeof reply.data === 'object' ? reply.data : {};
    const count = many ? (Array.isArray(data.card_list) && data.card_list.length) || 10 : 1;
    const cards = Array.from({ length: count }, () => {
      const hero = newHero(gachaHero());
      p.cards.push(hero);
      return { id: hero.id, cid: hero.cid, level: hero.level, skill: hero.skill };
    });
    if (many) data.card_list = cards; else data.card = cards[0];
    return Object.assign(reply, { data });
  }
  const isFree = (q) => str(q.free) === '1';
  handlers['niudan/free'] = (uid) => draw(uid, 'niudan.free', false, null, null, 'free');
  handlers['niudan/gold'] = (uid) => draw(uid, 'niudan.gold', false, 'gacha_gold', 'coins');
  handlers['niudan/yuanbao'] = (uid, q) => draw(uid, 'niudan.yuanbao', false, 'gacha_yuanbao', 'cash', isFree(q) ? 'yuanbao' : null);
  // A ten-draw with "taskId" of today's sign-in day whose reward is a ten-draw (reward type 25) is
  // that day's reward; any other "taskId" draws as without one.
  function signInDrawDay(p, taskId) {
    const days = rows('TaskLibrary').filter((r) => r.Type === 5);
    const s = p.signin;
    if (s.day && s.day !== today()) s.reward = 1;
    const next = days[s.number];
    return next && s.reward && str(next.ID) === str(taskId) && next.RewardType === 25 ? next : null;
  }
  handlers['niudan/auto'] = (uid, q) => draw(uid, 'niudan.auto', true, 'gacha_10', 'cash', isFree(q) ? 'auto' : null,
                                             q.taskId && str(q.taskId) !== '0' ? signInDrawDay(player(uid), q.taskId) : null);

  // ---- Casino --------------------------------------------------------------------------------------

  // The wheel's odds ("conf", the weights of its ten fields) and its free round, as configured.
  handlers['casino/LoadConf'] = () => ok((fixture('casino.LoadConf') || {}).data || { conf: [], is_free: 'false', show_help: 'true' });
  handlers['casino/GetResult'] = (uid, q) => casinoRound(player(uid), q);

  // A round of the wheel for the slot card ("card_id"): the fixture's outcome ("r" the stone,
  // "add_val" its prize, "gold" and "diamond" the charge), charged and paid: stones 1-3 raise the
  // card's level, 4-6 its skill level, 8 pays dust, 9 the item of "something", 10 gems; stone 7
  // (the rarity) has no place in the world's cards. A card the world does not know changes nothing.
  function casinoRound(p, q) {
    const reply = clone(asFixture('casino.GetResult'));
    const card = cardOf(p, q.card_id);
    if (reply.optcode === 'true' && !card && rules.heldOnly) return fail(ERR.NO_CARD, 'no such card');
    if (reply.optcode !== 'true' || !reply.data || typeof reply.data !== 'object' || !card) return reply;
    const d = reply.data;
    const stone = int(d.r, 0), add = int(d.add_val, 0);
    const price = { coins: int(d.gold, 0), cash: int(d.diamond, 0) };
    const short = shortOf(p, price);
    if (short) return short;
    charge(p, price);
    if (stone >= 1 && stone <= 3) card.level = str(Math.min(MAX_CARD_LEVEL, bounded(int(card.level, 1) + add, 1)));
    if (stone >= 4 && stone <= 6) card.skill = str(bounded(int(card.skill, 1) + add, 1));
    if (stone === 8) credit(p, 'dust', add);
    if (stone === 10) credit(p, 'cash', add);
    const item = d.something;
    if (stone === 9 && item && typeof item === 'object') grant(p, item.item_type, item.item_id, item.item_count);
    return reply;
  }

  // ---- The player's world at a glance ----------------------------------------------------------------

  // What a player holds and has done, as a screen shows it (for a check that the two agree): the
  // currencies, the VIP level and its experience (the gems bought), the stacks by item type and
  // id, the bag's equipment and weapons, the cards with their hero ids and levels (and what they
  // wear), the dungeon progress as map/index answers it, and the claimed tasks and event goals.
  function holdings(uid) {
    const p = player(uid);
    const num = (v) => int(v, 0);
    const items = Object.fromEntries(Object.entries(p.stacks).map(([type, stack]) => [type, Object.fromEntries(
      Object.entries(stack || {}).map(([id, count]) => [id, num(count)]))]));
    const worn = (c, slot) => Object.entries(c[slot] || {}).map(([id, staticId]) => ({ id, staticId: str(staticId) }));
    const map = handlers['map/index'](uid);
    return {
      uid: p.uid, coins: num(p.coins), gems: num(p.cash), dust: num(p.dust), energy: num(p.energy),
      corpsCoins: num(p.corpsCoins), vip: { level: vipLevelOf(), exp: Math.max(0, int(opts.vipDiamond, 0)) },
      items,
      equipment: p.equip.map((e) => ({ id: str(e[0]), staticId: str(e[1]) })),
      weapons: p.weapon.map((e) => ({ id: str(e[0]), staticId: str(e[1]) })),
      cards: p.cards.map((c) => ({ id: str(c.id), heroId: str(c.cid), level: num(c.level), skill: num(c.skill),
                                   group: num(c.group_id), equipment: worn(c, 'equip').concat(worn(c, 'bind_equip')),
                                   weapon: worn(c, 'weapon') })),
      dungeons: clone(map.data),
      tasksClaimed: Object.entries(p.tasks).filter(([, t]) => t.claimed).map(([id]) => id)
        .concat(...Object.values(p.events).map((e) => e.goals.filter((g) => g.claimed).map((g) => str(g.TaskID)))),
      signIn: { days: num(p.signin.number), today: p.signin.day === today() && !p.signin.reward },
    };
  }

  reset();

  return {
    holdings, grantAll, rows,
    handlers, corpsHandlers, reset, load, save: () => state, player, loginFields, sendMail, personOf, ERR,
    rankList, DEFAULT_PLAYER, people, postListing, LISTING_WAIT, LISTING_SALE, setProgress, setWildDraws,
    addStacks, setWorldBoss, setCards, setCollection, setTasks, setSignIn, shortOf, charge, credit, rules,
    energyBuysToday, setProfession, setEventSteps, setEventGoal,
  };
}

module.exports = { createWorld, DEFAULT_PLAYER };
