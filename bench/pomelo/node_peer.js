// The same messages through the npm pomelo-protocol and pomelo-protobuf packages, package and
// message layer together, as a Node client and server use them: an encode starts from the
// message object, a decode ends with it. Each case at each of the fixture's sizes: the message
// itself ("EncodeChatJson") and the ones 4 and 35 times its size ("EncodeChatJson_x4", with the
// message "chat_x4").
// Usage: node node_peer.js [case name] [seconds]; prints "<case> <messages per second>".
'use strict';
const path = require('path');
const fs = require('fs');
const modules = path.join(__dirname, '../../tests/peers/pomelo/node_modules');
const Protocol = require(path.join(modules, 'pomelo-protocol'));
const { Package, Message } = Protocol;
const protobuf = require(path.join(modules, 'pomelo-protobuf'));

const fixture = JSON.parse(fs.readFileSync(path.join(__dirname, 'cases.json'), 'utf8'));
const wanted = process.argv[2];
const seconds = Number(process.argv[3] || 0.5);

function encoder(c) {
  const msg = fixture[c.message];
  const code = fixture.routeToCode[c.route];
  protobuf.setEncoderProtos({ [c.route]: fixture.moveProto });
  return () => {
    const body = c.protobuf ? protobuf.encode(c.route, msg) : Protocol.strencode(JSON.stringify(msg));
    return Package.encode(Package.TYPE_DATA, Message.encode(42, Message.TYPE_REQUEST, !!code, code, body));
  };
}

function decoder(c) {
  const msg = fixture[c.message];
  protobuf.setEncoderProtos({ [c.route]: fixture.moveProto });
  protobuf.setDecoderProtos({ [c.route]: fixture.moveProto });
  const body = c.protobuf ? protobuf.encode(c.route, msg) : Protocol.strencode(JSON.stringify(msg));
  const wire = Package.encode(Package.TYPE_DATA, Message.encode(0, Message.TYPE_PUSH, 1, c.code, body));
  return () => {
    const m = Message.decode(Package.decode(wire).body);
    const route = fixture.codeToRoute[m.route];
    return c.protobuf ? protobuf.decode(route, m.body) : JSON.parse(Protocol.strdecode(m.body));
  };
}

function rate(fn) {
  let sink = 0;
  for (let i = 0; i < 20000; ++i) sink ^= fn() ? 1 : 0;  // warm-up: the optimising compiler
  const start = process.hrtime.bigint();
  const until = start + BigInt(Math.round(seconds * 1e9));
  let n = 0, now = start;
  while (now < until) {
    for (let i = 0; i < 1000; ++i) sink ^= fn() ? 1 : 0;
    n += 1000;
    now = process.hrtime.bigint();
  }
  if (sink === 2) console.error(sink);
  return n / (Number(now - start) / 1e9);
}

for (const base of fixture.cases) {
  for (const size of fixture.sizes || [1]) {
    const suffix = size === 1 ? '' : `_x${size}`;
    const c = { ...base, name: base.name + suffix, message: base.message + suffix };
    if (wanted && c.name !== wanted) continue;
    if (!fixture[c.message]) throw new Error(`cases.json has no message ${c.message}`);
    const fn = c.dir === 'encode' ? encoder(c) : decoder(c);
    console.log(`${c.name} ${rate(fn).toFixed(0)}`);
  }
}
