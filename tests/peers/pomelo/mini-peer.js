'use strict';
// One-process Pomelo fault peer (gate + connector) on the server's codec packages, for what
// the stock framework cannot be made to do. A client picks a fault for its connection in
// the handshake's "user" member: {"fault": NAME}. Faults:
//   code500   handshake answered with code 500
//   pad16     handshake text padded with a full block of sixteen 16s
//   badlen    handshake cipher text of a length that is no multiple of 16
//   pad3      handshake text spaced out so that its padding is three bytes of 3
//   nosys     handshake accepted (code 200) without "sys"
//   nodict    handshake asking for a dictionary it does not send
//   freshdict dictionary and protos sent with every handshake, cached or not
//   nohs      handshake never answered
//   kickearly a kick instead of the handshake answer
//   nohb      heartbeats never answered
//   split     every package written in pieces over several writes
//   big       after the handshake, a package head announcing 16 MiB - 1
//   slowhs    handshake answer trickled out one byte every 250 ms
//   earlydata a push and a heartbeat written before the handshake answer
// Routes of the connector (besides those of the stock peer's connector):
//   connector.entryHandler.late    answered after msg.ms milliseconds
//   connector.entryHandler.merged  answer and two pushes in one write
//   connector.entryHandler.close   the connection is closed at once, unanswered
//   connector.entryHandler.badPush a broken push of kind msg.kind (noroute, flag8, nocode, empty)
//   connector.entryHandler.cut     the first half of the answer's package, then the end of the stream
//   connector.entryHandler.reset   stops reading, and after msg.ms milliseconds resets the connection
//                                  (TCP RST) while the client's writes are still queued
// The game's servers, in this one process (a connection enters with its uid first):
//   chat.qor.*                           the chat server (chat-routes.js): entry with the recent
//                                        history, worldchat and send with their "onCHAT" pushes
//                                        (a stand-in's answer to a private message among them)
//   pvp.qor.* and pvp.qor_rank.*         the PvP servers (pvp-routes.js, with its knobs for delays,
//                                        drops and a hostile opponent)
//   vxtrack.v3.log                       answers {"code": 200, "result": true}, or false with
//                                        PEER_TRACK_REPLY=false; PEER_TRACK_LOG gets each record
// Pushes of the game's servers, on a control port (PEER_CONTROL_PORT; 0 picks a free one, logged
// as "control listening N"; none without it), HTTP on 127.0.0.1, each a JSON body:
//   POST /__control/push       {uid ("*" or absent: every chat player), route ("onNOTIFY"), body}
//   POST /__control/broadcast  {slow: [{msg, md5}], fast: [...]}     -> onNOTIFY type "broadcast"
//   POST /__control/notice     {notice: ["notify_task", ...], uid}    -> onNOTIFY type "notice"
//   POST /__control/ban        {uid, banned (true)}                   -> onNOTIFY "bannedChat"/"unBannedChat"
//   POST /__control/mail       {uid, box ("system"), mail: {...}}     -> onNOTIFY type "email"
//   GET  /__control/pushes     every push sent so far, as {uid, route, body, delivered}
//   POST /__control/people     {people: {uid: {name, headId}}}: stand-ins who answer private
//                              chat messages to their uid while no connection entered with it
// The game server sends its mail through /__control/push when it knows this port, and its people
// who are no account through /__control/people when it starts.
// Env: PEER_GATE_PORT (34010) PEER_CONN_PORT (34011; either 0 picks a free one, logged as
//      "[mini-peer] KIND listening on 127.0.0.1:N") PEER_HANDSHAKE_KEY (32 hex, optional)
//      PEER_HEARTBEAT (3) PEER_USE_DICT (1) PEER_USE_PROTOBUF (1) PEER_TRACE
//      PEER_TRACK_REPLY PEER_TRACK_LOG PEER_CHAT_LOG (a file that gets each chat entry)
const net = require('net');
const crypto = require('crypto');
const { Package, Message } = require('pomelo-protocol');
const protobuf = require('pomelo-protobuf');
const pvpRoutes = require('./pvp-routes');

const HOST = '127.0.0.1';
const GATE_PORT = +(process.env.PEER_GATE_PORT || 34010);
// the connector's port as bound, which the gate hands out
let CONN_PORT = +(process.env.PEER_CONN_PORT || 34011);
const KEY = process.env.PEER_HANDSHAKE_KEY ? Buffer.from(process.env.PEER_HANDSHAKE_KEY, 'hex') : null;
const HB = +(process.env.PEER_HEARTBEAT || 3);
const USE_DICT = process.env.PEER_USE_DICT !== '0';
const USE_PB = process.env.PEER_USE_PROTOBUF !== '0';

const clientProtos = protobuf.parse({
  'connector.entryHandler.pbEntry': { 'required uInt32 n': 1, 'repeated string tags': 2, 'optional sInt32 s': 3 },
});
const serverProtos = protobuf.parse({
  onPbPush: { 'message Inner': { 'required double d': 1 }, 'required string text': 1, 'repeated uInt32 nums': 2, 'optional Inner inner': 3 },
});
protobuf.init({ encoderProtos: serverProtos, decoderProtos: clientProtos });
const md5 = (s) => crypto.createHash('md5').update(s).digest('base64');
const protos = { server: serverProtos, client: clientProtos, version: md5(JSON.stringify(clientProtos) + JSON.stringify(serverProtos)) };

const routes = ['admin.gate.hybrid', 'connector.entryHandler.entry', 'connector.entryHandler.kickMe',
  'connector.entryHandler.note', 'connector.entryHandler.pbEntry', 'connector.entryHandler.silent',
  'connector.entryHandler.late', 'connector.entryHandler.merged', 'connector.entryHandler.close',
  'connector.entryHandler.badPush', 'connector.entryHandler.cut', 'connector.entryHandler.reset', 'chat.qor.entry', 'chat.qor.worldchat', 'chat.qor.send',
  'pvp.qor.entry', 'pvp.qor.pair', 'pvp.qor.unpair', 'pvp.qor.savemove', 'pvp.qor_rank.entry',
  'pvp.qor_rank.pair', 'pvp.qor_rank.unpair', 'pvp.qor_rank.savemove', 'vxtrack.v3.log'].sort()
  .concat(['onPush', 'onPbPush', 'onCHAT', 'onPAIR', 'onMOVE', 'onLEAVE', 'onNOTIFY']);
const r2c = {}, c2r = {};
routes.forEach((r, i) => { r2c[r] = i + 1; c2r[i + 1] = r; });
const dictVersion = md5(JSON.stringify(r2c));

function encipher(plain, fault) {
  // n bytes of value n up to the next multiple of 16; nothing when already aligned
  let n = (16 - (plain.length % 16)) % 16;
  if (fault === 'pad16' && n === 0) n = 16;
  let padded = Buffer.concat([plain, Buffer.alloc(n, n)]);
  if (fault === 'pad16' && n !== 16) padded = Buffer.concat([plain, Buffer.alloc(n, 0x20), Buffer.alloc(16, 16)]);
  const c = crypto.createCipheriv('aes-128-ecb', KEY, null); c.setAutoPadding(false);
  const out = Buffer.concat([c.update(padded), c.final()]);
  return fault === 'badlen' ? out.slice(0, out.length - 3) : out;
}
const log = (...a) => { if (process.env.PEER_TRACE) console.log('[mini-peer]', ...a); };

function serve(port, kind) {
  const server = net.createServer((sock) => {
    sock.setNoDelay(true);
    let buf = Buffer.alloc(0), state = 'init', hbTimer = null, fault = null;
    const write = (b) => {
      if (sock.destroyed) return;
      if (fault !== 'split') { sock.write(b); return; }
      // pieces of 1, 2 and 3 bytes, each its own write a few ms apart
      let off = 0, delay = 0;
      while (off < b.length) {
        const piece = b.slice(off, off + 1 + (off % 3));
        off += piece.length;
        setTimeout(() => { if (!sock.destroyed) sock.write(piece); }, delay += 2);
      }
    };
    const armHb = () => { clearTimeout(hbTimer); if (HB > 0 && fault !== 'nohb') hbTimer = setTimeout(() => { log('heartbeat timeout'); sock.destroy(); }, 2 * HB * 1000 + 500); };
    const handshakeAnswer = (obj) => {
      let text = Buffer.from(JSON.stringify(obj));
      if (fault === 'pad3') text = Buffer.concat([text, Buffer.alloc((13 - (text.length % 16) + 16) % 16, 0x20)]);
      const pkg = Package.encode(Package.TYPE_HANDSHAKE, KEY ? encipher(text, fault) : text);
      if (fault !== 'slowhs') { write(pkg); return; }
      for (let i = 0; i < pkg.length; i++) {
        setTimeout(() => { if (!sock.destroyed) sock.write(pkg.slice(i, i + 1)); }, 250 * (i + 1));
      }
    };
    const encodeMsg = (id, route, obj) => {
      const body = USE_PB && serverProtos[route] ? protobuf.encode(route, obj) : Buffer.from(JSON.stringify(obj));
      let m;
      if (id) m = Message.encode(id, Message.TYPE_RESPONSE, 0, null, body);
      else if (USE_DICT && r2c[route]) m = Message.encode(0, Message.TYPE_PUSH, 1, r2c[route], body);
      else m = Message.encode(0, Message.TYPE_PUSH, 0, route, body);
      return Package.encode(Package.TYPE_DATA, m);
    };
    const sendMsg = (id, route, obj) => write(encodeMsg(id, route, obj));
    const onPkg = (type, body) => {
      if (type === Package.TYPE_HANDSHAKE && state === 'init') {
        let hs; try { hs = JSON.parse(body.toString()); } catch (e) { hs = {}; }
        fault = (hs.user && hs.user.fault) || null;
        log(kind, 'handshake', JSON.stringify(hs));
        if (fault === 'nohs') return;
        if (fault === 'earlydata') {
          write(encodeMsg(0, 'onPush', { early: true }));
          write(Package.encode(Package.TYPE_HEARTBEAT));
        }
        if (fault === 'kickearly') { write(Package.encode(Package.TYPE_KICK, Buffer.from('{}'))); return; }
        if (!hs.sys || fault === 'code500') { handshakeAnswer({ code: 500 }); return; }
        if (fault === 'nosys') { handshakeAnswer({ code: 200 }); return; }
        if (fault === 'nodict') { handshakeAnswer({ code: 200, sys: { heartbeat: HB, useDict: true } }); return; }
        const sys = { heartbeat: HB > 0 ? HB : undefined };
        const fresh = fault === 'freshdict';
        if (USE_DICT) { sys.useDict = true; if (fresh || hs.sys.dictVersion !== dictVersion) Object.assign(sys, { routeToCode: r2c, codeToRoute: c2r, dictVersion }); }
        if (USE_PB) { sys.useProto = true; if (fresh || hs.sys.protoVersion !== protos.version) sys.protos = protos; }
        handshakeAnswer({ code: 200, sys });
        state = 'ack';
      } else if (type === Package.TYPE_HANDSHAKE_ACK && state === 'ack') {
        state = 'work'; armHb();
        if (fault === 'big') sock.write(Buffer.from([Package.TYPE_DATA, 0xff, 0xff, 0xff]));
      } else if (type === Package.TYPE_HEARTBEAT && state === 'work') {
        if (fault !== 'nohb') { write(Package.encode(Package.TYPE_HEARTBEAT)); armHb(); }
      } else if (type === Package.TYPE_DATA && state === 'work') {
        const m = Message.decode(body);
        const route = m.compressRoute ? c2r[m.route] : m.route;
        let msg;
        if (USE_PB && clientProtos[route]) msg = protobuf.decode(route, m.body);
        else { try { msg = JSON.parse(Buffer.from(m.body).toString()); } catch (e) { msg = {}; } }
        log(kind, 'data id', m.id, 'route', route, JSON.stringify(msg));
        handle(kind, m.id, route, msg, sendMsg, encodeMsg, sock);
      } else if (type !== Package.TYPE_DATA && type !== Package.TYPE_HEARTBEAT) {
        log('unexpected package type', type, 'in state', state); sock.destroy();
      }
    };
    sock.on('data', (d) => {
      buf = Buffer.concat([buf, d]);
      while (buf.length >= 4) {
        const len = (buf[1] << 16) | (buf[2] << 8) | buf[3];
        if (buf.length < 4 + len) break;
        const type = buf[0], body = buf.slice(4, 4 + len);
        buf = buf.slice(4 + len);
        onPkg(type, body);
      }
    });
    sock.on('close', () => {
      clearTimeout(hbTimer);
      game.leave(sock);
      pvpRoutes.leavePvp(sock, (to, r, obj) => { if (to && to.vx && !to.destroyed) to.vx.send(0, r, obj); });
    });
    sock.on('error', () => {});
  });
  server.listen(port, HOST, () => {
    const bound = server.address().port;
    if (kind === 'connector') CONN_PORT = bound;
    console.log(`[mini-peer] ${kind} listening on ${HOST}:${bound}`);
  });
  return server;
}

// Broken pushes: raw messages the codec packages would never write.
const badPushes = {
  noroute: () => Buffer.concat([Buffer.from([0x06, 0x00]), Buffer.from('{}')]),
  flag8: () => Buffer.concat([Buffer.from([0x08, 0x00]), Buffer.from('{}')]),
  nocode: () => Buffer.concat([Buffer.from([0x07, 0x7f, 0x7f]), Buffer.from('{}')]),
  empty: () => Buffer.concat([Buffer.from([0x06, 0x06]), Buffer.from('onPush')]),
};

// Chat, PvP and tracking servers: connections by uid, players waiting for a pair per server.
const game = {
  players: new Set(),
  standIns: {},
  waiting: {},
  boards: 0,
  leave(sock) {
    this.players.delete(sock);
    Object.keys(this.waiting).forEach((k) => { if (this.waiting[k] === sock) delete this.waiting[k]; });
  },
  byUid(uid) { return [...this.players].find((s) => s.vx && String(s.vx.uid) === String(uid)); },
};

// The chat server's routes live in their own file.
const { handleChat } = require('./chat-routes');

function handleGame(id, route, msg, send, sock) {
  const answer = (obj) => { if (id) send(id, route, obj); };
  const push = (to, r, obj) => { if (to && to.vx && !to.destroyed) to.vx.send(0, r, obj); };
  const [server, , op] = route.split('.');
  if (server === 'pvp') return pvpRoutes.handlePvp(id, route, msg, sock, push, send);
  if (server === 'chat') return handleChat(game, sock, route, msg, send, answer);
  if (op === 'entry') {
    sock.vx = { uid: msg.uid, send };
    game.players.add(sock);
    return answer({ code: 200, uid: msg.uid });
  }
  if (!sock.vx) return answer({ code: 500, error: 'not entered' });
  return answer({ code: 500 });
}

function handleTrack(id, route, msg, send) {
  if (process.env.PEER_TRACK_LOG) require('fs').appendFileSync(process.env.PEER_TRACK_LOG, JSON.stringify(msg) + '\n');
  if (id) send(id, route, { code: 200, result: process.env.PEER_TRACK_REPLY !== 'false' });
}

function handle(kind, id, route, msg, send, encode, sock) {
  const answer = (obj) => { if (id) send(id, route, obj); };
  if (/^(chat\.qor|pvp\.qor|pvp\.qor_rank)\./.test(route)) return handleGame(id, route, msg, send, sock);
  if (route === 'vxtrack.v3.log') return handleTrack(id, route, msg, send);
  switch (route) {
    case 'admin.gate.hybrid': return answer({ code: 200, host: HOST, clientPort: CONN_PORT });
    case 'connector.entryHandler.entry':
      answer({ code: 200, echo: msg });
      return setTimeout(() => send(0, 'onPush', { hello: msg.uid || 'anon', n: 1 }), 50);
    case 'connector.entryHandler.pbEntry':
      answer({ code: 7 });
      return setTimeout(() => send(0, 'onPbPush', { text: 'pb', nums: [1, 2, 300], inner: { d: 0.5 } }), 50);
    case 'connector.entryHandler.note': return send(0, 'onPush', { noted: msg });
    case 'connector.entryHandler.kickMe':
      answer({ code: 200 });
      return setTimeout(() => { sock.write(Package.encode(Package.TYPE_KICK, Buffer.from(JSON.stringify({ reason: 'kicked by test' })))); sock.end(); }, 50);
    case 'connector.entryHandler.silent': return undefined;
    case 'connector.entryHandler.late': return setTimeout(() => answer({ code: 200, late: msg.ms }), msg.ms || 0);
    case 'connector.entryHandler.merged':
      return sock.write(Buffer.concat([encode(id, route, { code: 200 }), encode(0, 'onPush', { seq: 1 }), encode(0, 'onPush', { seq: 2 })]));
    case 'connector.entryHandler.close': return sock.destroy();
    case 'connector.entryHandler.cut': {
      const pkg = encode(id, route, { code: 200, filler: 'x'.repeat(200) });
      return sock.end(pkg.slice(0, pkg.length >> 1));
    }
    case 'connector.entryHandler.reset':
      sock.pause();
      return setTimeout(() => sock.resetAndDestroy(), msg.ms || 0);
    case 'connector.entryHandler.badPush':
      answer({ code: 200 });
      return setTimeout(() => sock.write(Package.encode(Package.TYPE_DATA, (badPushes[msg.kind] || badPushes.noroute)())), 20);
    default: return answer({ code: 500 });
  }
}

const servers = [serve(GATE_PORT, 'gate'), serve(CONN_PORT, 'connector')];
if (process.env.PEER_CONTROL_PORT !== undefined) {
  servers.push(require('./push-control').serveControl(+process.env.PEER_CONTROL_PORT, HOST, game));
}
const stop = () => { servers.forEach((s) => s.close()); process.exit(0); };
process.on('SIGTERM', stop); process.on('SIGINT', stop);
