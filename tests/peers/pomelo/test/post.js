'use strict';
// A POST of a text to the peer's control port on 127.0.0.1; resolves with the status and the
// parsed JSON answer.
const http = require('http');

function post(port, path, text) {
  return new Promise((resolve, reject) => {
    const q = http.request({ host: '127.0.0.1', port, path, method: 'POST' }, (r) => {
      let b = '';
      r.on('data', (c) => { b += c; });
      r.on('end', () => resolve({ status: r.statusCode, body: JSON.parse(b) }));
    });
    q.on('error', reject);
    q.end(text);
  });
}

module.exports = { post };
