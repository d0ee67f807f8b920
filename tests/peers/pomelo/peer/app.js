require('./loopback-only');
require('./config-from-env');
var pomelo = require('pomelo');
require('./node20-compat');
if (process.env.PEER_HANDSHAKE_KEY) require('./aes-handshake')(process.env.PEER_HANDSHAKE_KEY);

var app = pomelo.createApp();
app.set('name', 'pomelo-test-peer');
var hb = parseInt(process.env.PEER_HEARTBEAT || '3', 10);

app.configure('production|development', 'admin|connector', function () {
  app.set('connectorConfig', {
    connector: pomelo.connectors.hybridconnector,
    heartbeat: hb,
    useDict: process.env.PEER_USE_DICT !== '0',
    useProtobuf: process.env.PEER_USE_PROTOBUF !== '0',
    distinctHost: true,
    setNoDelay: true
  });
});

app.start();
process.on('uncaughtException', function (err) { console.error(' Caught exception: ' + err.stack); });
