'use strict';
// The chat server's routes for the one-process peer, with the envelopes the game reads:
//   chat.qor.entry      enters (uid, world, name, team); answers {code, world, chat}: the recent
//                       public envelopes and this player's recent private ones, newest first, each
//                       as JSON text, at most msg.length of each
//   chat.qor.worldchat  "onCHAT" {msg, type, from: {uid, name}, world} to every entered player;
//                       a type that is neither 1, 2 nor 3 is a corps id and the envelope says
//                       "team" instead of "world"
//   chat.qor.send       "onCHAT" {msg, type, from} to the player msg.to, answered 404 when absent;
//                       a stand-in (game.standIns, set on the control port: the game server's
//                       people who are no account) answers for an absent msg.to itself: a
//                       private message back, "Re: " and the text it got
// PEER_CHAT_LOG (a file) gets each entry.
const fs = require('fs');

const HISTORY_MAX = 50;
const publicHistory = [];
const privateHistory = [];

function remember(list, item) {
  list.push(item);
  if (list.length > HISTORY_MAX) list.shift();
}

// A stand-in's answer to a private message: the ChatMessage a player would write back. It goes
// out before the send's response, so that a client on a fixed clock, which waits in real time only
// while a request is on its way, has it when the response arrives.
function standInReply(uid, who, sender, text) {
  let said = '';
  try { said = String(JSON.parse(text).M || ''); } catch (e) { said = ''; }
  return JSON.stringify({ M: ('Re: ' + said).slice(0, 200), MT: '1', CID: '3', F: uid, N: who.name,
                          HID: String(who.headId || 1), RS: '0', TN: sender.name, TRS: '0' });
}

function newestFirst(list, length) {
  return list.slice(-length).reverse().map((e) => JSON.stringify(e));
}

// Handles a chat route; game holds the entered connections (players, byUid).
function handleChat(game, sock, route, msg, send, answer) {
  if (route === 'chat.qor.entry') {
    if (process.env.PEER_CHAT_LOG) fs.appendFileSync(process.env.PEER_CHAT_LOG, JSON.stringify(msg) + '\n');
    sock.vx = { uid: String(msg.uid), send, world: msg.world, name: msg.name || '', chat: true };
    game.players.add(sock);
    const length = Math.max(0, Math.min(parseInt(msg.length, 10) || 0, HISTORY_MAX));
    const mine = privateHistory.filter((e) => e.to === sock.vx.uid).map(({ to, ...envelope }) => envelope);
    return answer({ code: 200, world: length ? newestFirst(publicHistory, length) : [],
                    chat: length ? newestFirst(mine, length) : [] });
  }
  if (!sock.vx) return answer({ code: 500, error: 'not entered' });
  const from = { uid: sock.vx.uid, name: sock.vx.name };
  const type = parseInt(msg.type, 10) || 0;
  const push = (to, envelope) => { if (to && to.vx && !to.destroyed) to.vx.send(0, 'onCHAT', envelope); };
  if (route === 'chat.qor.worldchat') {
    const envelope = { msg: String(msg.msg || ''), type, from };
    if (type >= 1 && type <= 3) envelope.world = sock.vx.world; else envelope.team = String(type);
    remember(publicHistory, envelope);
    game.players.forEach((p) => push(p, envelope));
    return answer({ code: 200 });
  }
  if (route === 'chat.qor.send') {
    const envelope = { msg: String(msg.msg || ''), type, from };
    remember(privateHistory, { ...envelope, to: String(msg.to) });
    const to = game.byUid(String(msg.to));
    push(to, envelope);
    const standIn = !to && game.standIns && game.standIns[String(msg.to)];
    if (standIn) {
      const back = { msg: standInReply(String(msg.to), standIn, from, envelope.msg), type: 1,
                     from: { uid: String(msg.to), name: standIn.name } };
      remember(privateHistory, { ...back, to: from.uid });
      push(sock, back);
    }
    return answer({ code: to || standIn ? 200 : 404 });
  }
  return answer({ code: 500 });
}

module.exports = { handleChat };
