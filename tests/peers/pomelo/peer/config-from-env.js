// Ports from the environment, so that several test processes can each run their own peer:
// PEER_MASTER_PORT, PEER_GATE_PORT, PEER_CONN_PORT, PEER_CONN_RPC_PORT (defaults as in
// config/*.json). The framework reads its configuration with require(), so the parsed
// files are replaced in the module cache before it starts; its children inherit the
// environment and do the same.
var path = require('path');
var env = process.env;
function inject(file, transform) {
  var p = path.join(__dirname, 'config', file);
  var content = transform(JSON.parse(require('fs').readFileSync(p, 'utf8')));
  require.cache[p] = { id: p, filename: p, loaded: true, exports: content, children: [], paths: [] };
}
inject('master.json', function (m) {
  if (env.PEER_MASTER_PORT) m.development.port = +env.PEER_MASTER_PORT;
  return m;
});
inject('servers.json', function (s) {
  var gate = s.development.admin[0], conn = s.development.connector[0];
  if (env.PEER_GATE_PORT) gate.clientPort = +env.PEER_GATE_PORT;
  if (env.PEER_CONN_PORT) conn.clientPort = +env.PEER_CONN_PORT;
  if (env.PEER_CONN_RPC_PORT) conn.port = +env.PEER_CONN_RPC_PORT;
  return s;
});
