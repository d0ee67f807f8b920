// Compares the window's own pixels with the frames drawn for them.
//   node compare_screenshots.js WINDOW DRAWN OFFSCREEN
// WINDOW holds what the desktop showed in the window at each script screenshot (--window-shots),
// DRAWN the frames the same run drew (--screenshots), OFFSCREEN the screenshots of the same
// script played headless. Every window picture must equal its drawn frame in every pixel: the
// window shows the frame as drawn. Against the headless run only the timing differs: a real-time
// run reaches each screenshot some frames apart, mid-animation, and how far apart depends on how
// loaded the machine is (the map hub's looping effects leave 1.4 % of its pixels apart at ease
// and 8 % under a heavy load). That share is printed for the reader and fails nothing; which
// screen each picture shows is checked from the runs' logs (the screens reached, in order).
'use strict';
const fs = require('fs');
const path = require('path');
const { decode } = require('./check_screenshots.js');

const NEAR = 16;

// Pixels whose red, green or blue differ by more than `near` (alpha is not shown by a window).
function differing(a, b, near) {
  if (a.width !== b.width || a.height !== b.height) return -1;
  let count = 0;
  for (let p = 0; p < a.width * a.height; ++p) {
    for (let k = 0; k < 3; ++k) {
      if (Math.abs(a.pixels[p * a.channels + k] - b.pixels[p * b.channels + k]) > near) {
        ++count;
        break;
      }
    }
  }
  return count;
}

const [windowDir, drawnDir, offscreenDir] = process.argv.slice(2);
const failures = [];
let compared = 0;
for (const name of fs.readdirSync(windowDir).sort()) {
  if (path.extname(name) !== '.png') continue;
  ++compared;
  try {
    const shown = decode(path.join(windowDir, name));
    const total = shown.width * shown.height;
    const exact = differing(shown, decode(path.join(drawnDir, name)), 0);
    if (exact !== 0)
      failures.push(`${name}: ${exact < 0 ? 'another size' : `${exact} pixels`} unlike the frame drawn for it`);
    const apart = differing(shown, decode(path.join(offscreenDir, name)), NEAR);
    const share = apart / total;
    if (apart < 0) failures.push(`${name}: another size than the headless screenshot`);
    else console.log(`${name}: equal to its drawn frame; ${(100 * share).toFixed(2)}% of pixels off the headless screenshot`);
  } catch (e) {
    failures.push(`${name}: ${e.message}`);
  }
}
for (const line of failures) console.log(`FAIL: ${line}`);
if (!compared) console.log('FAIL: no window pictures');
if (failures.length || !compared) process.exit(1);
console.log(`window: ${compared} screens shown as drawn`);
