# What the tours of the home base share, sourced after tests/client_run.sh:
#   home_start SCRIPT NAME      plays a script of this folder from the start screen to its end
#                               (the requests so far into $work/NAME-requests.json, its pictures
#                               into $work/NAME, its log into $work/NAME.log)
#   world_check NAME JS         reads the game server's world into $work/NAME-world.json and runs
#                               JS with node: `world` holds it, `me` the player 1001, `requests`
#                               the requests received so far, sent(ACTION) the parameters of each
#                               request of "module/action"; the check fails the tour when JS throws
# Bash only; needs node.

home_start() {
  local script=$1 name=$2
  play_recorded "$here/tests/tours/$script" "$work/$name" "$work/$name.log" "$work/$name-requests.json" \
    warning 240
  expect_screenshots "$work/$name"
  expect_texts "$work/$name.log"
}

world_check() {
  local name=$1 js=$2
  node -e "require('http').get('http://127.0.0.1:$GAME_PORT/__control/world',(r)=>{let b='';r.on('data',(c)=>b+=c);r.on('end',()=>{require('fs').writeFileSync(process.argv[1],b)})}).on('error',()=>process.exit(1))" \
    "$work/$name-world.json" || { fail "$name: the game server's world could not be read"; return; }
  node - "$work/$name-world.json" "$work/$name-requests.json" "$js" <<'JS' || fail "$name: the world or the requests"
const fs = require('fs');
const [worldFile, requestsFile, check] = process.argv.slice(2);
const world = JSON.parse(fs.readFileSync(worldFile, 'utf8'));
const me = world.players['1001'];
const requests = JSON.parse(fs.readFileSync(requestsFile, 'utf8')).filter((r) => r.module);
const unsigned = requests.filter((r) => !r.signOk).map((r) => `${r.module}/${r.action}`);
// The parameters of each request of an action, in their order.
const sent = (action) => requests.filter((r) => `${r.module}/${r.action}` === action).map((r) => Object.fromEntries(r.params));
try {
  if (unsigned.length) throw new Error(`unsigned: ${unsigned.join(' ')}`);
  new Function('world', 'me', 'requests', 'sent', 'assert', check)(world, me, requests, sent, require('assert'));
} catch (e) {
  console.log(e.message);
  console.log(`requests: ${requests.map((r) => `${r.module}/${r.action}`).join(' ')}`);
  process.exit(1);
}
JS
}
