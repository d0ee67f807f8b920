#!/usr/bin/env node
// Compares the two clients of one real-time match from their run logs: both over and not lost,
// the same battle hash and command list (in the host's numbering), and records that mirror each
// other (one player's own side is the other's opponent, commands with their sides swapped).
//   node check_match.js HOST_OR_GUEST_LOG OTHER_LOG   prints "match: ..." and exits 1 on a mismatch
'use strict';
const fs = require('fs');

function read(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const out = { file, commands: [], record: null };
  for (const l of lines) {
    let m = /^pvp match: (host|guest) board (\S+), (over|running), result (\d+), frame (\d+), lost connection (yes|no)$/.exec(l);
    if (m) Object.assign(out, { role: m[1], board: m[2], over: m[3] === 'over', result: +m[4], frame: +m[5], lost: m[6] === 'yes' });
    m = /^pvp match: hash (\w+)$/.exec(l);
    if (m) out.hash = m[1];
    if (l.startsWith('pvp command: ')) out.commands.push(l.slice(13));
    if (l.startsWith('pvp record: ')) out.record = l.slice(12);
  }
  return out;
}

function pairs(text) {
  const map = {};
  for (const part of (text || '').split(',')) {
    const i = part.indexOf(':');
    if (i > 0) map[part.slice(0, i)] = part.slice(i + 1);
  }
  return map;
}

const swap = (s) => (s === '0' ? '1' : s === '1' ? '0' : s);
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

const a = read(process.argv[2]), b = read(process.argv[3]);
for (const c of [a, b]) {
  check(c.role, `${c.file}: no match lines`);
  check(c.over, `${c.file}: the battle is not over`);
  check(!c.lost, `${c.file}: the match ended as a lost connection`);
}
check(a.role !== b.role, 'both clients have the same role');
check(a.board === b.board, `boards differ: ${a.board} ${b.board}`);
check(a.frame === b.frame, `final frames differ: ${a.frame} ${b.frame}`);
check(a.hash && a.hash === b.hash, `hashes differ: ${a.hash} ${b.hash}`);
check(a.commands.length > 0, 'no command was executed');
check(a.commands.join('|') === b.commands.join('|'), 'the command logs differ');
check(a.result + b.result === 3 || (a.result === 2 && b.result === 2), `results ${a.result} and ${b.result} do not mirror`);

const ra = pairs(a.record), rb = pairs(b.record);
check(Object.keys(ra).length > 0 && Object.keys(rb).length > 0, 'a record is missing');
for (const [own, other] of [['l', 'r'], ['r', 'l']]) {
  for (const key of Object.keys(ra)) {
    if (!key.startsWith(own) || !/^[lr](cn|ci|hc|h\d+[ilso])$/.test(key)) continue;
    check(rb[other + key.slice(1)] === ra[key], `record ${key} ${ra[key]} is not the other's ${other + key.slice(1)} ${rb[other + key.slice(1)]}`);
  }
}
for (const key of ['rs', 'ttc', 'boc']) check(ra[key] === rb[key], `record ${key} differs: ${ra[key]} ${rb[key]}`);
for (let i = 0; i < +ra.boc; i++) {
  const [side, slot, tside, tslot, frame] = (ra['boc' + i] || '').split('_');
  check(rb['boc' + i] === [swap(side), slot, swap(tside), tslot, frame].join('_'), `record command ${i} is not mirrored`);
}

if (failures.length) {
  failures.forEach((f) => console.log('FAIL: ' + f));
  process.exit(1);
}
console.log(`match: ${a.commands.length} commands, frame ${a.frame}, hash ${a.hash}, records mirrored`);
