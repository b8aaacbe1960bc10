// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds in assets/sounds are the generator's, byte for byte; each cue the
// game names has its file in the format the game plays; the music loops; the
// whole stays small.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { readChunks, decode } = require("../lib/wav");

const ROOT = path.resolve(__dirname, "../../..");
const SOUNDS = path.join(ROOT, "assets/sounds");
const wav = (name) => fs.readFileSync(path.join(SOUNDS, `${name}.wav`));

// The file names the game's cues and music ask for.
function namedByTheGame() {
  const source = fs.readFileSync(path.join(ROOT, "src/sound/cues.cpp"), "utf8");
  const names = [];
  for (const list of source.matchAll(/k(?:Cue|Music)Files\[[^\]]*\] = \{([^}]*)\}/g))
    for (const [, name] of list[1].matchAll(/"([a-z_]+)"/g)) names.push(name);
  return names;
}

test("every sound the game names is there in its format, and nothing else", () => {
  const names = namedByTheGame();
  assert.ok(names.length >= 23, names.join(" "));
  assert.deepStrictEqual(fs.readdirSync(SOUNDS).sort(), names.map((n) => `${n}.wav`).sort());
  for (const name of names) {
    const c = readChunks(wav(name));
    const format = c.fmt.readUInt16LE(0), channels = c.fmt.readUInt16LE(2), rate = c.fmt.readUInt32LE(4);
    const music = name.startsWith("music_");
    // QSoundEffect plays 16-bit PCM; the game decodes the music's ADPCM itself.
    assert.deepStrictEqual([format, channels, rate], music ? [0x11, 1, 16000] : [1, 1, 22050], name);
    const { samples } = decode(wav(name));
    const seconds = samples.length / rate;
    if (music) assert.ok(seconds >= (name === "music_main" ? 120 : 25), `${name}: ${seconds} s`);
    else assert.ok(seconds > 0.05 && seconds <= 5, `${name}: ${seconds} s`);
    let peak = 0;
    for (const s of samples) peak = Math.max(peak, Math.abs(s));
    assert.ok(peak > 10000 && peak < 32767, `${name}: peak ${peak}`);
  }
});

test("the sounds stay small", () => {
  let total = 0;
  for (const file of fs.readdirSync(SOUNDS)) total += fs.statSync(path.join(SOUNDS, file)).size;
  assert.ok(total < 3.5 * 1024 * 1024, `${total} bytes`);
});

test("effects start and end in silence", () => {
  for (const name of namedByTheGame().filter((n) => !n.startsWith("music_"))) {
    const { samples } = decode(wav(name));
    assert.ok(Math.abs(samples[0]) < 200 && Math.abs(samples[samples.length - 1]) < 200, name);
  }
});

test("the generator makes the same files again", () => {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), "gunsei-sound-"));
  try {
    execFileSync(process.execPath, [path.join(__dirname, "../gen.js"), "--out", out], { stdio: "ignore" });
    const differing = fs.readdirSync(SOUNDS).filter((f) => !fs.readFileSync(path.join(out, f)).equals(fs.readFileSync(path.join(SOUNDS, f))));
    assert.deepStrictEqual(differing, []);
  } finally {
    fs.rmSync(out, { recursive: true, force: true });
  }
});
