'use strict';
// The control port's pushes reach the chat players they name, in the envelopes the game reads.
const test = require('node:test');
const assert = require('node:assert');
const { serveControl } = require('../push-control');
const { post } = require('./post');

function player(uid, chat = true) {
  const got = [];
  return { got, destroyed: false, vx: { uid, chat, send: (id, route, body) => got.push({ id, route, body }) } };
}

test('pushes by kind, to one player or all, and refusals', async () => {
  const a = player('1001'), b = player('1002'), pvp = player('1001', false);
  const server = serveControl(0, '127.0.0.1', { players: new Set([a, b, pvp]) });
  await new Promise((r) => server.once('listening', r));
  const port = server.address().port;
  try {
    assert.deepStrictEqual((await post(port, '/__control/notice', '{"notice":["notify_task"],"uid":"1001"}')).body, { delivered: 1 });
    assert.deepStrictEqual(a.got[0].route, 'onNOTIFY');
    assert.deepStrictEqual(JSON.parse(a.got[0].body.content), { notice: ['notify_task'] });
    assert.strictEqual(pvp.got.length, 0, 'PvP connections get no chat pushes');

    assert.strictEqual((await post(port, '/__control/broadcast', '{"fast":[{"msg":"Hello","md5":"x"}]}')).body.delivered, 2);
    assert.deepStrictEqual(b.got[0].body, { type: 'broadcast', content: { slow: [], fast: [{ msg: 'Hello', md5: 'x' }] } });

    await post(port, '/__control/ban', '{"uid":"1002"}');
    await post(port, '/__control/ban', '{"uid":"1002","banned":false}');
    assert.deepStrictEqual(b.got.slice(1).map((m) => m.body.type), ['bannedChat', 'unBannedChat']);

    await post(port, '/__control/mail', '{"uid":"1001","box":"person","mail":{"emailId":"7","title":"Hi"}}');
    assert.deepStrictEqual(JSON.parse(a.got[2].body.content), { person: [{ emailId: '7', title: 'Hi' }] });

    for (const [path, text] of [['/__control/notice', 'not json'], ['/__control/notice', '{"notice":"x"}'],
      ['/__control/ban', '{}'], ['/__control/push', '{"route":"onNOTIFY"}'], ['/__control/broadcast', '[]']]) {
      assert.strictEqual((await post(port, path, text)).status, 400, `${path} ${text}`);
    }
    assert.strictEqual((await post(port, '/__control/nothing', '{}')).status, 404);
    assert.strictEqual(a.got.length, 3);
  } finally {
    server.close();
  }
});
