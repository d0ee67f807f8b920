'use strict';
// The end of a client run: the game server's world for the player (GET /__control/holdings)
// equals what the screen holds (the client's "player-state JSON" line at the end of its log):
// the currencies, the VIP level, the stacks, cards, equipment and weapons, the dungeon levels
// fought with their ranks, and no task claimed on one side that the other holds unclaimed (the
// screen names the tasks claimed since its login and those it offers to claim).
//   node worldcheck.js PORT RUN ALLOW LOG...
// RUN names the run in ALLOW, the differences known for a run, one a line:
//   RUN WHAT REASON...        (WHAT as this check names it: "coins", "cards/5201", ...; a WHAT
//                             ending in "*" every difference it begins)
// Each LOG is compared with the world as its run left it, LOG.world.json (saved by run_client as
// the client ended), else with the world now. A log without the line (a run that never logged in
// or that was cut) is left out. Prints each difference not allowed and exits 1 when there is one.
const fs = require('fs');
const http = require('http');

const [port, run, allowFile, ...logs] = process.argv.slice(2);

function allowed() {
  const set = new Set();
  if (!allowFile || !fs.existsSync(allowFile)) return set;
  for (const line of fs.readFileSync(allowFile, 'utf8').split('\n')) {
    const [name, what] = line.trim().split(/\s+/);
    if (name && !name.startsWith('#') && name === run && what) set.add(what);
  }
  return set;
}

function screenOf(log) {
  let state;
  for (const line of fs.readFileSync(log, 'utf8').split('\n')) {
    if (!line.startsWith('player-state ')) continue;
    try {
      state = JSON.parse(line.slice('player-state '.length));
    } catch (e) {
      return { error: `the client's state line is not JSON (${e.message})` };
    }
  }
  return state;
}

function holdings() {
  return new Promise((resolve, reject) => {
    http.get(`http://127.0.0.1:${port}/__control/holdings`, (r) => {
      let body = '';
      r.on('data', (c) => { body += c; });
      r.on('end', () => {
        if (r.statusCode !== 200) return reject(new Error(`holdings answered ${r.statusCode}`));
        try { resolve(JSON.parse(body)); } catch (e) { reject(new Error(`holdings: ${e.message}`)); }
      });
    }).on('error', reject);
  });
}

// Item type -> static id -> count, without empty stacks.
function stacks(items) {
  const out = {};
  for (const [type, ids] of Object.entries(items || {})) {
    for (const [id, n] of Object.entries(ids || {})) if (Number(n) > 0) out[`${type}/${id}`] = Number(n);
  }
  return out;
}

// "DUNGEON/LEVEL" -> "rank R" for every level fought (rank 0: never), from the world's map/index
// entries ({DungeonId, end_list: [{id, pk_level}]}) or the screen's {dungeon: {level: rank}}.
function foughtLevels(dungeons) {
  const out = {};
  if (Array.isArray(dungeons)) {
    for (const d of dungeons) {
      for (const l of (d && d.end_list) || []) if (Number(l.pk_level)) out[`${d.DungeonId}/${l.id}`] = `rank ${Number(l.pk_level)}`;
    }
  } else {
    for (const [dungeon, levels] of Object.entries(dungeons || {})) {
      for (const [level, rank] of Object.entries(levels || {})) if (Number(rank)) out[`${dungeon}/${level}`] = `rank ${Number(rank)}`;
    }
  }
  return out;
}

const byId = (list, value) => Object.fromEntries((list || []).map((e) => [String(e.id), value(e)]));

function differences(world, screen) {
  const out = [];
  const same = (what, w, s) => { if (w !== s) out.push([what, `world ${w}, screen ${s}`]); };
  for (const key of ['coins', 'gems', 'dust', 'energy', 'corpsCoins']) same(key, world[key], screen[key]);
  same('vip/level', world.vip && world.vip.level, screen.vip && screen.vip.level);
  const pairs = (what, w, s) => {
    for (const id of new Set([...Object.keys(w), ...Object.keys(s)])) {
      same(`${what}/${id}`, w[id] === undefined ? 'none' : w[id], s[id] === undefined ? 'none' : s[id]);
    }
  };
  pairs('items', stacks(world.items), stacks(screen.items));
  const card = (c) => `hero ${c.heroId} level ${c.level}`;
  pairs('cards', byId(world.cards, card), byId(screen.cards, card));
  // Worn pieces are a card's; the screen's lists are the bag's.
  pairs('equipment', byId(world.equipment, (e) => String(e.staticId)), byId(screen.equipment, (e) => String(e.staticId)));
  pairs('weapons', byId(world.weapons, (e) => String(e.staticId)), byId(screen.weapons, (e) => String(e.staticId)));
  pairs('dungeons', foughtLevels(world.dungeons), foughtLevels(screen.dungeons));
  // The screen knows the claims since its login and what it offers: none may be the world's opposite.
  const claimed = new Set((world.tasksClaimed || []).map(String));
  const tasks = screen.tasks || {};
  for (const id of tasks.claimed || []) if (!claimed.has(String(id))) out.push([`tasks/${id}`, 'world not claimed, screen claimed']);
  for (const id of tasks.claimable || []) if (claimed.has(String(id))) out.push([`tasks/${id}`, 'world claimed, screen claimable']);
  return out;
}

async function main() {
  const known = allowed();
  let ok = true;
  let world;
  const report = (what, text) => {
    if (known.has(what) || [...known].some((k) => k.endsWith('*') && what.startsWith(k.slice(0, -1)))) return;
    console.log(`world and screen differ: ${what}: ${text}`);
    ok = false;
  };
  for (const log of logs) {
    const screen = fs.existsSync(log) ? screenOf(log) : undefined;
    if (!screen) continue;
    if (screen.error) {
      console.log(`${log}: ${screen.error}`);
      ok = false;
      continue;
    }
    const left = `${log}.world.json`;
    try {
      if (fs.existsSync(left)) {
        for (const [what, text] of differences(JSON.parse(fs.readFileSync(left, 'utf8')), screen)) report(what, text);
        continue;
      }
      world = world || await holdings();
    } catch (e) {
      // A server stopped before the end has no world to compare with.
      if (e.code === 'ECONNREFUSED') process.exit(0);
      console.log(`the game server's holdings cannot be read: ${e.message}`);
      process.exit(1);
    }
    for (const [what, text] of differences(world, screen)) report(what, text);
  }
  process.exit(ok ? 0 : 1);
}

main();
