// Fails when a screenshot is of a single colour (a frame drawn all black, or not at all).
//   node check_screenshots.js DIR...    every .png in the folders; prints a summary line
// Reads the client's own PNGs: 8-bit RGB or RGBA, not interlaced (decode is shared with the
// window test's comparison).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

function decode(file) {
  const data = fs.readFileSync(file);
  if (data.length < 8 || data.toString('latin1', 1, 4) !== 'PNG') throw new Error('not a PNG');
  let width = 0, height = 0, channels = 0;
  const idat = [];
  for (let i = 8; i + 8 <= data.length;) {
    const length = data.readUInt32BE(i), type = data.toString('latin1', i + 4, i + 8);
    const body = data.subarray(i + 8, i + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6))
        throw new Error('not 8-bit RGB(A) without interlacing');
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === 'IDAT') idat.push(body);
    i += 12 + length;
  }
  if (!channels) throw new Error('no header');
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  if (raw.length < height * (stride + 1)) throw new Error('truncated');
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y ? pixels[(y - 1) * stride + x - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) throw new Error(`unknown row filter ${filter}`);
      pixels[y * stride + x] = (raw[y * (stride + 1) + 1 + x] + predictor) & 255;
    }
  }
  return { width, height, channels, pixels };
}

// True when every pixel has the colour of the first (alpha ignored: frames are opaque).
function singleColour({ width, height, channels, pixels }) {
  for (let p = 1; p < width * height; ++p)
    for (let k = 0; k < 3; ++k)
      if (pixels[p * channels + k] !== pixels[k]) return false;
  return true;
}

module.exports = { decode };
if (require.main !== module) return;

let checked = 0;
const bad = [];
for (const dir of process.argv.slice(2)) {
  for (const name of fs.readdirSync(dir).sort()) {
    if (path.extname(name) !== '.png') continue;
    const file = path.join(dir, name);
    ++checked;
    try {
      const picture = decode(file);
      if (singleColour(picture)) {
        const rgb = [...picture.pixels.subarray(0, 3)].join(',');
        bad.push(`${file}: every pixel is ${rgb}`);
      }
    } catch (e) {
      bad.push(`${file}: ${e.message}`);
    }
  }
}
for (const line of bad) console.log(`FAIL: ${line}`);
if (!checked) console.log('FAIL: no screenshots');
if (bad.length || !checked) process.exit(1);
console.log(`screenshots: ${checked} checked, none of a single colour`);
