// Runs the client (the rest of the command line) and times it from its launch to the line
// "reached MapScene" on its standard output: the hub's first frame. At that line it reads the
// scheduler's figures of the client's main thread (/proc/PID/task/PID/schedstat: time on a CPU,
// time ready but waiting for one) and the CPU time of all its threads, and prints
//   startup launch to hub: <ms> ms, main thread on a CPU <ms> ms, ready but not running <ms> ms,
//   waiting <ms> ms (the network and the frames that wait for it), all threads on a CPU <ms> ms
// The client's own output goes to standard error. Exits 1 when the line never comes.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');

const [command, ...args] = process.argv.slice(2);
const start = process.hrtime.bigint();
const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'inherit'] });
let reached = null;
let pending = '';

function schedstat(pid, tid) {
  const [run, ready] = fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').trim().split(/\s+/);
  return { run: Number(run) / 1e6, ready: Number(ready) / 1e6 };
}

function threadsOnCpu(pid) {
  let ms = 0;
  for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
    try {
      ms += schedstat(pid, tid).run;
    } catch (e) {
      // a thread that ended meanwhile
    }
  }
  return ms;
}

child.stdout.on('data', (chunk) => {
  process.stderr.write(chunk);
  if (reached) return;
  pending += chunk.toString();
  const lines = pending.split('\n');
  pending = lines.pop();
  if (!lines.some((l) => l.trim() === 'reached MapScene')) return;
  const wall = Number(process.hrtime.bigint() - start) / 1e6;
  try {
    const main = schedstat(child.pid, child.pid);
    reached = { wall, main, all: threadsOnCpu(child.pid) };
  } catch (e) {
    reached = { wall, main: null, all: null };
  }
});

child.on('exit', (code) => {
  if (!reached) {
    console.log(`startup: the hub was not reached (the client ended with ${code})`);
    process.exit(1);
  }
  const f = (v) => (v === null ? 'n/a' : v.toFixed(1));
  const { wall, main, all } = reached;
  const waiting = main ? wall - main.run - main.ready : null;
  console.log(`startup launch to hub: ${f(wall)} ms, main thread on a CPU ${f(main && main.run)} ms,` +
              ` ready but not running ${f(main && main.ready)} ms,` +
              ` waiting ${f(waiting)} ms (the network and the frames that wait for it),` +
              ` all threads on a CPU ${f(all)} ms`);
  process.exit(code === 0 ? 0 : 1);
});
