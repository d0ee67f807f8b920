'use strict';
// The real-time arenas of the players' world: each player's ranked standing and drafted PvP card
// list, and the battle records that every player can list, like and replay. A fresh player's
// normal arena (pvp/index) and a fresh world's records (pvp/replay, pvp/GetReplay) are answered
// as the fixtures say; the ranked standing is the world's rank score (the one the login reports),
// with the place among the world's players who have one (0: unranked).
//
// world: the world of world.js (player(uid), save() -> its state, personOf(uid));
// fixture(name) -> parsed JSON or null; now() -> seconds.
const ok = (data) => ({ optcode: 'true', errcode: '0', data: data === undefined ? {} : data });
const fail = (code) => ({ optcode: 'false', errcode: String(code), message: '' });
const clone = (v) => (v === undefined ? v : JSON.parse(JSON.stringify(v)));
const truth = (v) => v === '1' || v === 'true';
const int = (v, fallback = 0) => {
  const n = parseInt(v, 10);
  return Number.isNaN(n) ? fallback : n;
};

const UNKNOWN_RECORD = 10004;
const CLAIMED = 120030, NOT_CLAIMABLE = 120031;
// A ranked win raises the rank score by this, a loss lowers it by half as much (never below 0).
// Scores and prices stay within the client's 32-bit ints.
const INT_MAX = 2147483647;
const RANK_WIN = 30;
const RANK_LOSS = 15;
// Each card reset costs this many gems more than the one before.
const RESET_PRICE_STEP = 30;

function arenaHandlers(world, fixture, now) {
  const data = (name) => clone((fixture(name) || {}).data) || {};
  const state = () => world.save();

  // The normal arena's part of a player: the card list and the next reset's price.
  function arenaOf(p) {
    if (!p.arena) {
      const index = data('pvp.index');
      p.arena = { pvpGroup: (index.pvp_group || []).map(String), cardsPrice: int(index.cardsPrice) };
    }
    return p.arena;
  }

  // The records every player sees, the fixture's first, each with its record text.
  function records() {
    const s = state();
    if (!s.battleRecords) {
      const text = data('pvp.GetReplay').record || '';
      s.battleRecords = (data('pvp.replay').battle_records || []).map((r) => ({ ...r, record: text, likers: [] }));
      s.nextRecordId = Math.max(600, ...s.battleRecords.map((r) => int(r.id) + 1));
    }
    return s.battleRecords;
  }

  const nameOf = (uid) => (world.personOf(uid) || { name: 'Player' + uid }).name;

  function rankedPlace(uid) {
    const players = state().players;
    const me = players[String(uid)];
    if (!me || !(me.rankScore > 0)) return 0;
    return 1 + Object.values(players).filter((o) => o.rankScore > me.rankScore).length;
  }

  // A match's record, once per board (both players report the same match): the reporter first.
  function keepRecord(uid, q) {
    const text = String(q.battleRecord || '');
    if (!text) return;
    const list = records();
    const board = String(q.battle_id || '');
    if (board && list.some((r) => r.board === board)) return;
    const opponent = String(q.mubiao_id || '');
    list.push({ id: String(state().nextRecordId++), first_player: nameOf(uid), first_id: String(uid),
                first_rank: String(rankedPlace(uid)), second_player: nameOf(opponent), second_id: opponent,
                second_rank: String(rankedPlace(opponent)), like_num: '0',
                result: truth(q.double_lose) ? '3' : (truth(q.is_win) ? '1' : '2'),
                timestamp: String(now()), record: text, likers: [], board });
  }

  const listed = (r) => {
    const { record, likers, board, ...shown } = r;
    return shown;
  };
  const recordOf = (id) => records().find((r) => r.id === String(id)) || null;

  const handlers = {};

  // The ranked arena's tier rewards of a player: {tier row id: status} (0 not reached, 1
  // claimable, 2 claimed), the fixture's to start with.
  function tiersOf(p) {
    if (!p.rankTiers) p.rankTiers = Object.fromEntries(Object.entries(data('rank.index').rewardInfo || {}).map(([id, st]) => [id, String(st)]));
    return p.rankTiers;
  }

  handlers['rank/index'] = (uid) => {
    const p = world.player(uid);
    return ok({ ...data('rank.index'), score: String(p.rankScore), total: String(rankedPlace(uid)), rewardInfo: clone(tiersOf(p)) });
  };

  // A tier reward is claimed once, when claimable: the PVPRewardData row's reward is credited and
  // the reply leaves the client to fly that row's reward (a card's with the card id the world gave
  // it); a row the static data lacks answers the fixture and credits nothing.
  handlers['rank/reward'] = (uid, q) => {
    const p = world.player(uid);
    const tiers = tiersOf(p);
    const id = String(q.reward_id || '');
    if (!(id in tiers)) return fail(UNKNOWN_RECORD);
    if (tiers[id] === '2') return fail(CLAIMED);
    if (tiers[id] !== '1') return fail(NOT_CLAIMABLE);
    tiers[id] = '2';
    const row = world.rows('PVPRewardData').find((r) => String(r.id) === id);
    if (!row) return fixture('rank.reward') || ok({});
    const [made] = world.grantAll(p, [{ type: row.rewardType, id: row.rewardId, num: row.rewardCount }]);
    const card = made && made.id !== made.card_id;
    return ok(card ? { RewardInfo: { ItemType: made.type, ID: made.id, ItemID: made.card_id } } : {});
  };

  handlers['rank/pkAfter'] = (uid, q) => {
    const p = world.player(uid);
    keepRecord(uid, q);
    const won = truth(q.is_win) && !truth(q.double_lose);
    p.rankScore = won ? Math.min(INT_MAX, p.rankScore + RANK_WIN) : Math.max(0, p.rankScore - RANK_LOSS);
    return ok({ myScore: String(p.rankScore) });
  };

  handlers['pvp/pkAfter'] = (uid, q) => {
    keepRecord(uid, q);
    return ok({});
  };

  handlers['pvp/index'] = (uid) => {
    const a = arenaOf(world.player(uid));
    const index = data('pvp.index');
    return ok({ ...index, pvp_group: clone(a.pvpGroup), cardsPrice: String(a.cardsPrice),
                ...(a.pass ? { pirce: '0' } : {}) });
  };

  // The PvP pass: bought once, for the gems pvp/index names ("pirce"), which it then reads 0.
  handlers['pvp/buypvp'] = (uid) => {
    const p = world.player(uid);
    const a = arenaOf(p);
    if (a.pass) return fail(CLAIMED);
    const price = { cash: Math.max(0, int(data('pvp.index').pirce)) };
    const short = world.shortOf(p, price);
    if (short) return short;
    world.charge(p, price);
    a.pass = true;
    return fixture('pvp.buypvp') || ok({});
  };

  // A fresh deal of 25 cards (the fixture's), paid with gems.
  handlers['pvp/restcards'] = (uid) => {
    const p = world.player(uid);
    const a = arenaOf(p);
    const reply = data('pvp.restcards');
    const short = world.shortOf(p, { cash: a.cardsPrice });
    if (short) return short;
    world.charge(p, { cash: a.cardsPrice });
    a.cardsPrice = a.cardsPrice === int(data('pvp.index').cardsPrice) ? int(reply.nextCardsProce, a.cardsPrice)
      : Math.min(INT_MAX, a.cardsPrice + RESET_PRICE_STEP);
    a.pvpGroup = (reply.cards || []).map(String);
    return ok({ ...reply, nextCardsProce: String(a.cardsPrice), cards: clone(a.pvpGroup) });
  };

  handlers['pvp/setgroups'] = (uid, q) => {
    arenaOf(world.player(uid)).pvpGroup = String(q.cards || '').split(',').filter((id) => id);
    return ok({});
  };

  handlers['pvp/replay'] = () => {
    const reply = data('pvp.replay');
    return ok({ ...reply, battle_records: records().map(listed) });
  };

  handlers['pvp/GetReplay'] = (uid, q) => {
    const r = recordOf(q.record_id);
    return r ? ok({ ...data('pvp.GetReplay'), record: r.record }) : fail(UNKNOWN_RECORD);
  };

  // One like a player for each record.
  handlers['pvp/zan'] = (uid, q) => {
    const r = recordOf(q.record_id);
    if (!r) return fail(UNKNOWN_RECORD);
    if (!r.likers.includes(String(uid))) {
      r.likers.push(String(uid));
      r.like_num = String(int(r.like_num) + 1);
    }
    return ok({});
  };

  // An own record uploaded from the device.
  handlers['pvp/save'] = (uid, q) => {
    const text = String(q.battle_record || '');
    if (!text) return fail(10002);
    records().push({ id: String(state().nextRecordId++), first_player: String(q.first_player || nameOf(uid)),
                     first_id: String(q.first_id || uid), first_rank: String(rankedPlace(uid)),
                     second_player: String(q.second_player || ''), second_id: String(q.second_id || ''),
                     second_rank: '0', like_num: '0', result: String(q.result || '1'),
                     timestamp: String(now()), record: text, likers: [], board: '' });
    return ok({});
  };

  return handlers;
}

module.exports = { arenaHandlers, RANK_WIN, RANK_LOSS };
