// SPDX-License-Identifier: GPL-3.0-or-later
// WAV files: 16-bit PCM for the effects, IMA ADPCM (4 bits a sample, blocks that
// decode on their own) for the music, with the sample count in a "fact" chunk so
// that a loop ends on its last real sample.
"use strict";

const STEPS = [
  7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66,
  73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408,
  449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066,
  2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630,
  9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767,
];
const INDEX_MOVES = [-1, -1, -1, -1, 2, 4, 6, 8];
const BLOCK = 512; // bytes of one ADPCM block
const PER_BLOCK = (BLOCK - 4) * 2 + 1;

const clamp16 = (v) => Math.max(-32768, Math.min(32767, v));
const toInt16 = (x) => clamp16(Math.round(x * 32767));

function chunk(id, body) {
  const head = Buffer.alloc(8);
  head.write(id, 0, "ascii");
  head.writeUInt32LE(body.length, 4);
  const pad = body.length % 2 ? Buffer.alloc(1) : Buffer.alloc(0);
  return Buffer.concat([head, body, pad]);
}

function riff(chunks) {
  const body = Buffer.concat([Buffer.from("WAVE", "ascii"), ...chunks]);
  return chunk("RIFF", body);
}

// Float samples in [-1, 1] as a mono 16-bit PCM WAV file.
function pcmWav(samples, rate) {
  const fmt = Buffer.alloc(16);
  fmt.writeUInt16LE(1, 0);
  fmt.writeUInt16LE(1, 2);
  fmt.writeUInt32LE(rate, 4);
  fmt.writeUInt32LE(rate * 2, 8);
  fmt.writeUInt16LE(2, 12);
  fmt.writeUInt16LE(16, 14);
  const data = Buffer.alloc(samples.length * 2);
  samples.forEach((x, i) => data.writeInt16LE(toInt16(x), i * 2));
  return riff([chunk("fmt ", fmt), chunk("data", data)]);
}

// One ADPCM step: the nibble for `sample` and the decoder's state after it.
function encodeStep(sample, state) {
  const step = STEPS[state.index];
  let diff = sample - state.predictor;
  let nibble = 0;
  if (diff < 0) {
    nibble = 8;
    diff = -diff;
  }
  let delta = step >> 3;
  if (diff >= step) { nibble |= 4; diff -= step; delta += step; }
  if (diff >= step >> 1) { nibble |= 2; diff -= step >> 1; delta += step >> 1; }
  if (diff >= step >> 2) { nibble |= 1; delta += step >> 2; }
  state.predictor = clamp16(nibble & 8 ? state.predictor - delta : state.predictor + delta);
  state.index = Math.max(0, Math.min(88, state.index + INDEX_MOVES[nibble & 7]));
  return nibble;
}

// Float samples as a mono IMA ADPCM WAV file.
function adpcmWav(samples, rate) {
  const pcm = Array.from(samples, toInt16);
  const blocks = Math.ceil(pcm.length / PER_BLOCK);
  const data = Buffer.alloc(blocks * BLOCK);
  const state = { predictor: 0, index: 0 };
  for (let b = 0; b < blocks; ++b) {
    const at = b * BLOCK, first = b * PER_BLOCK;
    state.predictor = pcm[first];
    data.writeInt16LE(pcm[first], at);
    data.writeUInt8(state.index, at + 2);
    for (let k = 1; k < PER_BLOCK; ++k) {
      const s = pcm[first + k] ?? 0;
      const nibble = encodeStep(s, state);
      const byte = at + 4 + ((k - 1) >> 1);
      data[byte] |= (k - 1) % 2 ? nibble << 4 : nibble;
    }
  }
  const fmt = Buffer.alloc(20);
  fmt.writeUInt16LE(0x11, 0);
  fmt.writeUInt16LE(1, 2);
  fmt.writeUInt32LE(rate, 4);
  fmt.writeUInt32LE(Math.round((rate * BLOCK) / PER_BLOCK), 8);
  fmt.writeUInt16LE(BLOCK, 12);
  fmt.writeUInt16LE(4, 14);
  fmt.writeUInt16LE(2, 16);
  fmt.writeUInt16LE(PER_BLOCK, 18);
  const fact = Buffer.alloc(4);
  fact.writeUInt32LE(pcm.length, 0);
  return riff([chunk("fmt ", fmt), chunk("fact", fact), chunk("data", data)]);
}

// The chunks of a WAV file by their ids, or null for what is no WAV file.
function readChunks(buffer) {
  if (buffer.length < 12 || buffer.toString("ascii", 0, 4) !== "RIFF" || buffer.toString("ascii", 8, 12) !== "WAVE") return null;
  const chunks = {};
  for (let at = 12; at + 8 <= buffer.length;) {
    const id = buffer.toString("ascii", at, at + 4), size = buffer.readUInt32LE(at + 4);
    chunks[id.trim()] = buffer.subarray(at + 8, at + 8 + size);
    at += 8 + size + (size % 2);
  }
  return chunks;
}

// The 16-bit samples of a WAV file of either kind.
function decode(buffer) {
  const c = readChunks(buffer);
  const format = c.fmt.readUInt16LE(0), rate = c.fmt.readUInt32LE(4);
  if (format === 1) {
    const out = new Int16Array(c.data.length / 2);
    for (let i = 0; i < out.length; ++i) out[i] = c.data.readInt16LE(i * 2);
    return { rate, samples: out, format };
  }
  const count = c.fact.readUInt32LE(0), block = c.fmt.readUInt16LE(12), per = c.fmt.readUInt16LE(18);
  const out = new Int16Array(count);
  for (let i = 0; i < count; ++i) {
    const b = Math.floor(i / per), k = i % per, at = b * block;
    if (k === 0) {
      out[i] = c.data.readInt16LE(at);
      var state = { predictor: out[i], index: c.data[at + 2] };
      continue;
    }
    const byte = c.data[at + 4 + ((k - 1) >> 1)];
    const nibble = (k - 1) % 2 ? byte >> 4 : byte & 15;
    const step = STEPS[state.index];
    let delta = step >> 3;
    if (nibble & 4) delta += step;
    if (nibble & 2) delta += step >> 1;
    if (nibble & 1) delta += step >> 2;
    state.predictor = clamp16(nibble & 8 ? state.predictor - delta : state.predictor + delta);
    state.index = Math.max(0, Math.min(88, state.index + INDEX_MOVES[nibble & 7]));
    out[i] = state.predictor;
  }
  return { rate, samples: out, format };
}

module.exports = { pcmWav, adpcmWav, readChunks, decode, PER_BLOCK, BLOCK };
