// SPDX-License-Identifier: GPL-3.0-or-later
// A small synthesiser: seeded noise, envelopes, filters, a plucked string, a
// flute, a pad, a bell, a horn, a drum and a hall. Everything is a pure function
// of its arguments, so the same sources give the same sounds.
"use strict";

const TAU = 2 * Math.PI;

// A seeded source of numbers in [0, 1).
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const midiHz = (m) => 440 * Math.pow(2, (m - 69) / 12);

// Attack and release in seconds around a sustained level, as a gain at time t.
function envelope(t, length, attack, release) {
  if (t < 0 || t > length + release) return 0;
  const rise = attack > 0 ? Math.min(1, t / attack) : 1;
  const fall = t > length ? 1 - (t - length) / release : 1;
  return rise * fall;
}

function lowpass(buf, hz, rate) {
  const a = 1 - Math.exp((-TAU * hz) / rate);
  let y = 0;
  for (let i = 0; i < buf.length; ++i) buf[i] = y += a * (buf[i] - y);
  return buf;
}

// With `wrap` the filter runs round the loop once before it writes, so that
// its state at the start is the one the end leaves.
function highpass(buf, hz, rate, wrap = false) {
  const a = 1 - Math.exp((-TAU * hz) / rate);
  let y = 0;
  if (wrap) for (let i = 0; i < buf.length; ++i) y += a * (buf[i] - y);
  for (let i = 0; i < buf.length; ++i) {
    y += a * (buf[i] - y);
    buf[i] -= y;
  }
  return buf;
}

// A plucked string (Karplus-Strong), bright at first and mellowing as it dies.
function pluck(rate, hz, seconds, seed, damping = 0.996) {
  const out = new Float64Array(Math.round(seconds * rate));
  const n = Math.max(2, Math.round(rate / hz));
  const rnd = random(seed);
  const line = new Float64Array(n);
  let prev = 0;
  for (let i = 0; i < n; ++i) line[i] = prev = 0.5 * prev + (rnd() * 2 - 1);
  for (let i = 0; i < out.length; ++i) {
    const j = i % n, k = (i + 1) % n;
    out[i] = line[j];
    line[j] = damping * 0.5 * (line[j] + line[k]);
  }
  const fade = Math.min(out.length, Math.round(0.02 * rate));
  for (let i = 0; i < fade; ++i) out[out.length - 1 - i] *= i / fade;
  // A pick, not a click: three milliseconds of attack.
  const attack = Math.round(0.003 * rate);
  for (let i = 0; i < attack && i < out.length; ++i) out[i] *= i / attack;
  return out;
}

// Sums harmonics 1..count of `hz` with amplitude 1/k^tilt, detuned voices apart.
function additive(rate, hz, seconds, count, tilt, voices = [0], phaseSeed = 1) {
  const out = new Float64Array(Math.round(seconds * rate));
  const rnd = random(phaseSeed);
  for (const cents of voices) {
    const f = hz * Math.pow(2, cents / 1200);
    for (let k = 1; k <= count && k * f < rate * 0.45; ++k) {
      const amp = 1 / Math.pow(k, tilt) / voices.length;
      const w = (TAU * k * f) / rate, p = rnd() * TAU;
      for (let i = 0; i < out.length; ++i) out[i] += amp * Math.sin(w * i + p);
    }
  }
  return out;
}

function flute(rate, hz, seconds, seed) {
  const release = 0.12, total = seconds + release;
  const out = new Float64Array(Math.round(total * rate));
  const rnd = random(seed);
  let phase = 0;
  let breath = 0;
  for (let i = 0; i < out.length; ++i) {
    const t = i / rate;
    const vib = 1 + 0.004 * Math.sin(TAU * 5.2 * t) * Math.min(1, t / 0.4);
    phase += (TAU * hz * vib) / rate;
    breath += 0.2 * (rnd() * 2 - 1 - breath);
    const tone = Math.sin(phase) + 0.18 * Math.sin(2 * phase) + 0.06 * Math.sin(3 * phase);
    out[i] = envelope(t, seconds, 0.06, release) * (0.8 * tone + 0.1 * breath);
  }
  return out;
}

function pad(rate, hz, seconds, seed) {
  const release = 1.2;
  const out = additive(rate, hz, seconds + release, 12, 1.3, [-7, 0, 6], seed);
  lowpass(out, 1400, rate);
  for (let i = 0; i < out.length; ++i) out[i] *= envelope(i / rate, seconds, 0.6, release);
  return out;
}

// A struck bell: a frequency-modulated tone whose brightness fades.
function bell(rate, hz, seconds, ratio = 3.5, depth = 2.5) {
  const out = new Float64Array(Math.round(seconds * rate));
  for (let i = 0; i < out.length; ++i) {
    const t = i / rate, decay = Math.exp(-t * (3 / seconds));
    const mod = depth * Math.exp(-t * 4) * Math.sin(TAU * hz * ratio * t);
    out[i] = decay * Math.sin(TAU * hz * t + mod) * Math.min(1, t / 0.002);
  }
  return out;
}

function horn(rate, hz, seconds, seed) {
  const release = 0.25;
  const out = additive(rate, hz, seconds + release, 14, 1.1, [-4, 4], seed);
  // Brassy: the brightness rises with the attack, then settles.
  const dark = lowpass(Float64Array.from(out), 700, rate);
  for (let i = 0; i < out.length; ++i) {
    const t = i / rate, bright = Math.min(1, t / 0.08) * Math.exp(-t * 2);
    out[i] = envelope(t, seconds, 0.05, release) * (bright * out[i] + (1 - bright) * dark[i]);
  }
  return out;
}

// A drum: a sine falling in pitch with a burst of noise.
function drum(rate, seconds, { from = 110, to = 55, fall = 18, noise = 0.3, decay = 6, seed = 7, tone = 1 } = {}) {
  const out = new Float64Array(Math.round(seconds * rate));
  const rnd = random(seed);
  let phase = 0;
  let n = 0;
  for (let i = 0; i < out.length; ++i) {
    const t = i / rate;
    phase += (TAU * (to + (from - to) * Math.exp(-t * fall))) / rate;
    n += 0.5 * (rnd() * 2 - 1 - n);
    out[i] = Math.exp(-t * decay) * (tone * Math.sin(phase) + noise * n * Math.exp(-t * 30));
  }
  return out;
}

// Noise shaped by a band between two filters and an envelope.
function noiseBurst(rate, seconds, lowHz, highHz, decay, seed) {
  const rnd = random(seed);
  const out = new Float64Array(Math.round(seconds * rate));
  for (let i = 0; i < out.length; ++i) out[i] = rnd() * 2 - 1;
  lowpass(out, highHz, rate);
  highpass(out, lowHz, rate);
  for (let i = 0; i < out.length; ++i) out[i] *= Math.exp((-i / rate) * decay) * Math.min(1, i / (0.001 * rate));
  return out;
}

// Adds `src` times `gain` into `dst` from sample `at`, wrapping past the end
// when `wrap` (a loop's tail sounds again at its start).
function mixInto(dst, src, at, gain = 1, wrap = false) {
  for (let i = 0; i < src.length; ++i) {
    let j = at + i;
    if (j >= dst.length) {
      if (!wrap) break;
      j %= dst.length;
    }
    if (j >= 0) dst[j] += gain * src[i];
  }
}

// A hall: parallel combs into allpasses, mixed under the dry sound. With
// `wrap` the hall runs twice round the loop so that its tail sounds at the start.
function hall(buf, rate, wet = 0.25, size = 1, wrap = false) {
  const combs = [1116, 1188, 1277, 1356].map((d) => Math.round((d * size * rate) / 44100));
  const passes = [556, 341].map((d) => Math.round((d * rate) / 44100));
  const rounds = wrap ? 2 : 1;
  const wetOut = new Float64Array(buf.length);
  const lines = combs.map((d) => ({ d, b: new Float64Array(d), p: 0, z: 0 }));
  const aps = passes.map((d) => ({ d, b: new Float64Array(d), p: 0 }));
  for (let r = 0; r < rounds; ++r) {
    for (let i = 0; i < buf.length; ++i) {
      let s = 0;
      for (const c of lines) {
        const y = c.b[c.p];
        c.z = 0.7 * y + 0.3 * c.z;
        c.b[c.p] = buf[i] + 0.8 * c.z;
        c.p = (c.p + 1) % c.d;
        s += y;
      }
      for (const a of aps) {
        const y = a.b[a.p];
        a.b[a.p] = s + 0.5 * y;
        a.p = (a.p + 1) % a.d;
        s = y - 0.5 * s;
      }
      if (r === rounds - 1) wetOut[i] = s;
    }
  }
  for (let i = 0; i < buf.length; ++i) buf[i] += (wet * wetOut[i]) / 4;
  return buf;
}

// Scales to the given peak.
function normalise(buf, peak = 0.8) {
  let m = 0;
  for (const x of buf) m = Math.max(m, Math.abs(x));
  if (m > 0) for (let i = 0; i < buf.length; ++i) buf[i] *= peak / m;
  return buf;
}

// Soft clipping that keeps quiet passages as they are.
function soften(buf) {
  for (let i = 0; i < buf.length; ++i) buf[i] = Math.tanh(buf[i]);
  return buf;
}

// A short fade at both ends, so that an effect starts and stops without a click.
function fadeEnds(buf, rate, inSec = 0.002, outSec = 0.03) {
  const a = Math.round(inSec * rate), b = Math.min(buf.length, Math.round(outSec * rate));
  for (let i = 0; i < a && i < buf.length; ++i) buf[i] *= i / a;
  for (let i = 0; i < b; ++i) buf[buf.length - 1 - i] *= i / b;
  return buf;
}

module.exports = {
  random, midiHz, envelope, lowpass, highpass, pluck, additive, flute, pad, bell, horn, drum,
  noiseBurst, mixInto, hall, normalise, soften, fadeEnds,
};
