// SPDX-License-Identifier: GPL-3.0-or-later
// Makes every sound of the game and writes it to assets/sounds: the effects as
// 16-bit PCM WAV at 22050 Hz, the music as IMA ADPCM WAV at 16000 Hz.
//
//   node tools/sound/gen.js                 everything
//   node tools/sound/gen.js click main ...  only those sounds
//   node tools/sound/gen.js --out DIR       into another folder (the tests compare)
//
// Deterministic: the same sources give the same files, byte for byte.
"use strict";
const fs = require("fs");
const path = require("path");
const effects = require("./effects");
const music = require("./music");
const { pcmWav, adpcmWav } = require("./lib/wav");

const OUT = path.resolve(__dirname, "../../assets/sounds");

// The file each sound is written to and how it is made.
function sounds() {
  const all = new Map();
  for (const name of effects.names) all.set(name, () => pcmWav(effects.render(name), effects.RATE));
  for (const name of music.names) all.set(`music_${name}`, () => adpcmWav(music.render(name), music.RATE));
  return all;
}

function main(argv) {
  let out = OUT;
  const wanted = [];
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === "--out") out = path.resolve(argv[++i]);
    else wanted.push(argv[i]);
  }
  const all = sounds();
  const names = wanted.length ? wanted.map((n) => (all.has(n) ? n : `music_${n}`)) : [...all.keys()];
  fs.mkdirSync(out, { recursive: true });
  for (const name of names) {
    if (!all.has(name)) throw new Error(`no sound named ${name}`);
    const file = path.join(out, `${name}.wav`);
    fs.writeFileSync(file, all.get(name)());
    console.log(`${path.relative(process.cwd(), file)}  ${fs.statSync(file).size} bytes`);
  }
}

module.exports = { sounds };
if (require.main === module) main(process.argv.slice(2));
