'use strict';
// A private message to a stand-in (a person who is no account) is answered by the stand-in itself;
// one to an absent player who is none is not.
const test = require('node:test');
const assert = require('node:assert');
const { handleChat } = require('../chat-routes');
const { serveControl } = require('../push-control');
const { post } = require('./post');

test('stand-ins named on the control port answer private messages', async () => {
  const game = { players: new Set(), standIns: {},
                 byUid(uid) { return [...this.players].find((s) => s.vx && s.vx.uid === String(uid)); } };
  const got = [];
  const sock = { destroyed: false };
  const call = (route, msg) => {
    let answer;
    handleChat(game, sock, route, msg, (id, r, body) => got.push({ route: r, body }), (a) => { answer = a; });
    return answer;
  };
  assert.strictEqual(call('chat.qor.entry', { uid: '1001', world: '1', name: 'Ayla', length: '30' }).code, 200);
  const text = JSON.stringify({ M: 'Hello Brand', MT: '1', CID: '3', F: '1001', N: 'Ayla' });
  assert.strictEqual(call('chat.qor.send', { to: '2002', msg: text, type: '1' }).code, 404, 'no stand-ins yet');
  assert.strictEqual(got.length, 0);

  const server = serveControl(0, '127.0.0.1', game);
  await new Promise((r) => server.once('listening', r));
  try {
    const port = server.address().port;
    assert.strictEqual((await post(port, '/__control/people', '{"people":[]}')).status, 400);
    assert.strictEqual((await post(port, '/__control/people', 'not json')).status, 400);
    assert.deepStrictEqual((await post(port, '/__control/people',
      '{"people":{"2002":{"name":"Brand","headId":3},"2003":{"headId":4}}}')).body, { standIns: 1 });
  } finally {
    server.close();
  }

  assert.strictEqual(call('chat.qor.send', { to: '2002', msg: text, type: '1' }).code, 200);
  assert.strictEqual(got.length, 1, 'the answer goes out before the response');
  assert.strictEqual(got[0].route, 'onCHAT');
  const back = got[0].body;
  assert.deepStrictEqual(back.from, { uid: '2002', name: 'Brand' });
  assert.strictEqual(back.type, 1);
  assert.strictEqual(back.world, undefined, 'a private envelope has no world');
  assert.deepStrictEqual(JSON.parse(back.msg), { M: 'Re: Hello Brand', MT: '1', CID: '3', F: '2002', N: 'Brand',
                                                 HID: '3', RS: '0', TN: 'Ayla', TRS: '0' });
  assert.strictEqual(call('chat.qor.send', { to: '2003', msg: text, type: '1' }).code, 404, 'a nameless one is no stand-in');

  // The answer is in the player's private history at the next entry.
  const entry = call('chat.qor.entry', { uid: '1001', world: '1', name: 'Ayla', length: '30' });
  assert.ok(entry.chat.some((e) => JSON.parse(JSON.parse(e).msg).M === 'Re: Hello Brand'));
});
