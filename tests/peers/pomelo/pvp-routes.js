'use strict';
// The PvP servers of the one-process peer, plain ("pvp.qor.*") and ranked ("pvp.qor_rank.*"):
//   entry     {uid}                 the connection's player; answered {"optcode": "true"}
//   pair      {map[, score]}        waits for a second player of the same kind; then both get
//                                   "onPAIR" {"uids": [first waiting, second], "board_id",
//                                   "opponent": the other's uid}
//   unpair    {}                    leaves the queue
//   savemove  {board_id, move}      answered with the same "move"; relayed to the opponent as
//                                   "onMOVE" {"move"}
// A player whose connection closes mid-match: the opponent gets "onLEAVE", after what was
// relayed to it before.
// Knobs (environment):
//   PEER_PVP_DELAY_MS     every savemove answer, relayed move and leave notice waits this long
//                         (order kept)
//   PEER_PVP_DROP_EVERY   N: every Nth savemove answer is dropped (the relay still goes), the one
//                         loss the game's protocol survives, as it resends nothing: the sender's
//                         reply clock is cleared by the next answer. The unanswered request comes
//                         back as a time-out after 10 s, which ends a match still running then.
//   PEER_PVP_HOSTILE      1: a player who finds nobody waiting is paired with the peer itself,
//                         which sends its line-up and then only moves out of bounds
//   PEER_PVP_LOG          a file that gets every relayed move as "from<TAB>move"

const fs = require('fs');

const DELAY = parseInt(process.env.PEER_PVP_DELAY_MS || '0', 10) || 0;
const DROP_EVERY = parseInt(process.env.PEER_PVP_DROP_EVERY || '0', 10) || 0;
const HOSTILE = process.env.PEER_PVP_HOSTILE === '1';
const LOG = process.env.PEER_PVP_LOG;

const waiting = {};  // kind -> socket
let boards = 0;
let answers = 0;

const later = (fn) => (DELAY > 0 ? setTimeout(fn, DELAY) : fn());
const alive = (s) => s && s.vx && !s.destroyed;

// The peer's own hostile player: a host line-up (seed included), then moves no honest client sends.
function hostileOpponent(sock, kind, push) {
  const board = 'h' + ++boards;
  sock.vx.opponent = null;
  sock.vx.hostileBoard = board;
  push(sock, 'onPAIR', { uids: ['900001', sock.vx.uid], board_id: board, map: '' });
  let ally = 'MT:SENDALLY,rs:4242,cn:Mallory,ci:1,';
  for (let i = 0; i < 10; i++) ally += `hi${i}:${1001 + (i % 5)},`;
  const bad = ['MT:op,key:1,sp:1,sh:0,rp:0,rh:0,tc:0,tt:0.000000,ltc:0,', 'MT:adjust,o0:77,', 'MT:st,ct:-5,',
    'MT:op,key:2,sp:0,sh:99,rp:9,rh:0,tc:0,tt:0.000000,ltc:0,'];
  const moves = [ally, 'MT:STARTGAME,'];
  let n = 0;
  const next = () => {
    if (!alive(sock) || sock.vx.hostileBoard !== board) return;
    const move = n < moves.length ? moves[n] : bad[(n - moves.length) % bad.length];
    n++;
    push(sock, 'onMOVE', { board_id: board, move });
    setTimeout(next, n < moves.length ? 300 : 1500);
  };
  setTimeout(next, 300);
}

function handlePvp(id, route, msg, sock, push, send) {
  const answer = (obj) => { if (id) send(id, route, obj); };
  const [, kind, op] = route.split('.');
  if (op === 'entry') {
    sock.vx = { uid: String(msg.uid), send };
    return answer({ code: 200, optcode: 'true', uid: msg.uid });
  }
  if (!sock.vx) return answer({ code: 500, optcode: 'false', error: 'not entered' });
  if (op === 'pair') {
    answer({ code: 200, optcode: 'true' });
    const other = waiting[kind];
    if (!alive(other) || other === sock) {
      if (HOSTILE) return hostileOpponent(sock, kind, push);
      waiting[kind] = sock;
      return undefined;
    }
    delete waiting[kind];
    const board = 'b' + ++boards;
    sock.vx.opponent = other;
    other.vx.opponent = sock;
    const pairing = (opponent) => ({ uids: [other.vx.uid, sock.vx.uid], board_id: board, map: msg.map, opponent });
    push(other, 'onPAIR', pairing(sock.vx.uid));
    return push(sock, 'onPAIR', pairing(other.vx.uid));
  }
  if (op === 'unpair') {
    if (waiting[kind] === sock) delete waiting[kind];
    return answer({ code: 200, optcode: 'true' });
  }
  if (op === 'savemove') {
    const move = String(msg.move || '');
    const opponent = sock.vx.opponent;
    if (LOG) fs.appendFileSync(LOG, `${sock.vx.uid}\t${move}\n`);
    later(() => {
      if (alive(opponent)) push(opponent, 'onMOVE', { board_id: msg.board_id, move });
    });
    if (DROP_EVERY > 0 && ++answers % DROP_EVERY === 0) return undefined;
    return later(() => answer({ code: 200, optcode: 'true', move }));
  }
  return answer({ code: 500, optcode: 'false' });
}

// A connection that closes leaves its queue, and its match: the opponent is told, after the
// moves relayed before it (the delay keeps their order).
function leavePvp(sock, push) {
  Object.keys(waiting).forEach((k) => { if (waiting[k] === sock) delete waiting[k]; });
  const opponent = sock.vx && sock.vx.opponent;
  if (alive(opponent) && opponent.vx.opponent === sock) {
    opponent.vx.opponent = null;
    later(() => { if (alive(opponent)) push(opponent, 'onLEAVE', {}); });
  }
}

module.exports = { handlePvp, leavePvp };
