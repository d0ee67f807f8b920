'use strict';
// The control port of the one-process peer: pushes a game server makes on its chat connection,
// asked for by the local game server (a mail it keeps for a player) or by a test or a person.
// Every body is JSON; a bad one is answered 400 and changes nothing. See mini-peer.js's head.
const http = require('http');

const sent = [];

// Delivers one push to the entered chat connections of uid ("*": every one); how many got it.
function push(game, uid, route, body) {
  let delivered = 0;
  for (const sock of game.players) {
    if (!sock.vx || sock.destroyed || !sock.vx.chat) continue;
    if (uid !== undefined && uid !== '*' && String(sock.vx.uid) !== String(uid)) continue;
    sock.vx.send(0, route, body);
    delivered += 1;
  }
  sent.push({ uid: uid === undefined ? '*' : String(uid), route, body, delivered });
  if (sent.length > 500) sent.shift();
  return delivered;
}

// The onNOTIFY message of each control path, or a text saying what is wrong with the request.
const makers = {
  '/__control/push': (o) => (typeof o.route === 'string' && o.route && o.body !== undefined
    ? { uid: o.uid, route: o.route, body: o.body } : 'route and body wanted'),
  '/__control/broadcast': (o) => {
    const list = (a) => (Array.isArray(a) ? a.filter((e) => e && typeof e.msg === 'string')
      .map((e) => ({ msg: e.msg, md5: String(e.md5 || '') })) : []);
    const content = { slow: list(o.slow), fast: list(o.fast) };
    if (!content.slow.length && !content.fast.length) return 'slow or fast entries wanted';
    return { uid: o.uid, route: 'onNOTIFY', body: { type: 'broadcast', content } };
  },
  '/__control/notice': (o) => (Array.isArray(o.notice) && o.notice.every((w) => typeof w === 'string')
    ? { uid: o.uid, route: 'onNOTIFY', body: { type: 'notice', content: JSON.stringify({ notice: o.notice }) } }
    : 'notice wanted: an array of texts'),
  '/__control/ban': (o) => (o.uid !== undefined
    ? { uid: o.uid, route: 'onNOTIFY', body: { type: o.banned === false ? 'unBannedChat' : 'bannedChat' } }
    : 'uid wanted'),
  '/__control/mail': (o) => (o.uid !== undefined && o.mail && typeof o.mail === 'object'
    ? { uid: o.uid, route: 'onNOTIFY',
        body: { type: 'email', content: JSON.stringify({ [['system', 'person', 'pvp', 'rank'].includes(o.box) ? o.box : 'system']: [o.mail] }) } }
    : 'uid and mail wanted'),
};

// The people who are no account (POST /__control/people {people: {uid: {name, headId}}}): they
// answer private chat messages themselves (chat-routes.js). A later list replaces the earlier.
function takeStandIns(game, chunks, reply) {
  let o;
  try { o = JSON.parse(Buffer.concat(chunks).toString('utf8')); } catch (e) { return reply(400, { error: 'bad json' }); }
  const people = o && o.people;
  if (!people || typeof people !== 'object' || Array.isArray(people)) return reply(400, { error: 'people wanted' });
  const standIns = {};
  for (const [uid, who] of Object.entries(people)) {
    if (who && typeof who.name === 'string' && who.name) standIns[String(uid)] = { name: who.name, headId: who.headId };
  }
  game.standIns = standIns;
  return reply(200, { standIns: Object.keys(standIns).length });
}

function serveControl(port, host, game) {
  const server = http.createServer((req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const reply = (status, obj) => {
        const text = JSON.stringify(obj);
        res.writeHead(status, { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(text) });
        res.end(text);
      };
      const url = new URL(req.url, 'http://127.0.0.1');
      if (url.pathname === '/__control/pushes') return reply(200, sent);
      if (url.pathname === '/__control/people' && req.method === 'POST') return takeStandIns(game, chunks, reply);
      const make = makers[url.pathname];
      if (!make || req.method !== 'POST') return reply(404, { error: 'unknown control' });
      let o;
      try { o = JSON.parse(Buffer.concat(chunks).toString('utf8')); } catch (e) { return reply(400, { error: 'bad json' }); }
      if (!o || typeof o !== 'object' || Array.isArray(o)) return reply(400, { error: 'not an object' });
      const p = make(o);
      if (typeof p === 'string') return reply(400, { error: p });
      reply(200, { delivered: push(game, p.uid, p.route, p.body) });
    });
  });
  server.listen(port, host, () => console.log(`control listening ${server.address().port}`));
  return server;
}

module.exports = { serveControl, push };
