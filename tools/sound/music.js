// SPDX-License-Identifier: GPL-3.0-or-later
// The game's music: four pieces written as chords and seeded melodies over them,
// played by the synthesiser. Each piece loops: the hall's tail and every note
// that rings past the end sound again at the start, so the loop has no seam.
"use strict";
const S = require("./lib/synth");

const RATE = 16000;

// Chords as [root, third, fifth] in midi notes.
const MINOR = [0, 3, 7], MAJOR = [0, 4, 7];
const chord = (root, q) => (q === "m" ? MINOR : MAJOR).map((i) => root + i);
// D natural minor, for the melodies.
const D_MINOR = [62, 64, 65, 67, 69, 70, 72, 74, 76, 77, 79, 81];

// Rhythms of one bar, in beats.
const RHYTHMS = [
  [[0, 1], [1, 1], [2, 2]],
  [[0, 1.5], [1.5, 0.5], [2, 1], [3, 1]],
  [[0, 2], [2, 1], [3, 1]],
  [[0, 1], [1, 0.5], [1.5, 0.5], [2, 2]],
  [[0, 3], [3, 1]],
  [[0, 0.5], [0.5, 0.5], [1, 1], [2, 1.5], [3.5, 0.5]],
];

// A melody of one bar: a walk over `scale` that starts on a chord tone.
function barMelody(rng, scale, tones, rhythm, last) {
  let k = last ?? scale.indexOf(tones[0] + 12 <= scale[scale.length - 1] ? tones[0] + 12 : tones[0]);
  if (k < 0) k = 4;
  return rhythm.map(([t, d], n) => {
    if (n === 0) {
      // The first note of a bar: the nearest tone of its chord.
      const near = scale.map((m, i) => [i, m]).filter(([, m]) => tones.some((c) => (m - c) % 12 === 0));
      near.sort((a, b) => Math.abs(a[0] - k) - Math.abs(b[0] - k));
      k = near[0][0];
    } else {
      const move = [-2, -1, -1, 1, 1, 2, 0][Math.floor(rng() * 7)];
      k = Math.max(1, Math.min(scale.length - 2, k + move));
    }
    return { t, d, m: scale[k], k };
  });
}

// Renders `notes` ({beat, beats, voice, m, g}) of a piece `beats` long.
function render(notes, bpm, beats, wet) {
  const spb = 60 / bpm;
  const out = new Float64Array(Math.round(beats * spb * RATE));
  notes.forEach((n, idx) => {
    const sec = n.beats * spb, at = Math.round(n.beat * spb * RATE), hz = S.midiHz(n.m), seed = 1000 + idx;
    let s;
    switch (n.voice) {
      case "pluck": s = S.pluck(RATE, hz, Math.max(1.2, sec + 0.8), seed, 0.9975); break;
      case "flute": s = S.flute(RATE, hz, sec * 0.95, seed); break;
      case "pad": s = S.pad(RATE, hz, sec, seed); break;
      case "bell": s = S.bell(RATE, hz, Math.max(1.5, sec), 1.41, 1.0); break;
      case "horn": s = S.horn(RATE, hz, sec * 0.9, seed); break;
      case "taiko": s = S.drum(RATE, 1.0, { from: 95, to: 52, decay: 5, noise: 0.25, seed }); break;
      case "small": s = S.drum(RATE, 0.3, { from: 260, to: 180, decay: 16, noise: 0.5, seed, tone: 0.6 }); break;
      default: throw new Error(n.voice);
    }
    S.mixInto(out, s, at, n.g, true);
  });
  S.hall(out, RATE, wet, 1.1, true);
  S.highpass(out, 30, RATE, true);
  // The loop begins a moment before the first beat, so that its seam falls
  // between two sounds rather than on the attack of the first.
  const lead = Math.round(0.05 * RATE);
  const turned = new Float64Array(out.length);
  for (let i = 0; i < out.length; ++i) turned[(i + lead) % out.length] = out[i];
  return S.normalise(S.soften(S.normalise(turned, 1.1)), 0.7);
}

// The main screen's piece: forty-eight bars in six sections, so that it takes a
// long while to come round again.
function main() {
  const bpm = 84;
  const prog = [
    [[62, "m"], [58, ""], [60, ""], [57, "m"], [62, "m"], [55, "m"], [58, ""], [57, ""]],
    [[58, ""], [60, ""], [62, "m"], [62, "m"], [55, "m"], [57, "m"], [58, ""], [57, ""]],
  ];
  // Section: [progression, melody voice, melody seed, arpeggio, drums, bells]
  const sections = [
    [0, "pluck", 1, false, false, false],
    [1, "flute", 2, true, false, false],
    [0, "flute", 1, true, true, false],
    [1, "bell", 3, false, false, true],
    [0, "pluck", 4, true, true, false],
    [1, "flute", 5, true, false, true],
  ];
  const notes = [];
  sections.forEach(([p, voice, seed, arp, drums, bells], s) => {
    const rng = S.random(seed * 7919);
    let last = null;
    // The first two bars' motif comes back in bars five and six.
    const motif = [];
    prog[p].forEach(([root, q], b) => {
      const bar = (s * 8 + b) * 4, tones = chord(root, q);
      notes.push({ beat: bar, beats: 4, voice: "pad", m: root - 12, g: 0.18 });
      tones.forEach((m) => notes.push({ beat: bar, beats: 4, voice: "pad", m, g: 0.1 }));
      let line;
      if (b === 4 || b === 5) line = motif[b - 4].map((n) => ({ ...n }));
      else line = barMelody(rng, D_MINOR, tones, RHYTHMS[Math.floor(rng() * RHYTHMS.length)], last);
      if (b < 2) motif.push(line);
      if (b === 7) line = [{ t: 0, d: 4, m: tones[0] + 12 }];
      last = line[line.length - 1].k ?? null;
      const g = voice === "pluck" ? 0.5 : voice === "bell" ? 0.25 : 0.3;
      for (const n of line) notes.push({ beat: bar + n.t, beats: n.d, voice, m: n.m, g });
      if (arp) for (let k = 0; k < 8; ++k) notes.push({ beat: bar + k * 0.5, beats: 0.5, voice: "pluck", m: tones[[0, 1, 2, 1][k % 4]] - 12 + (k >= 4 ? 12 : 0), g: 0.16 });
      if (drums) for (const t of [0, 2.5]) notes.push({ beat: bar + t, beats: 1, voice: "taiko", m: 0, g: t ? 0.25 : 0.35 });
      if (bells && b % 2 === 0) notes.push({ beat: bar + 3, beats: 1, voice: "bell", m: tones[2] + 12, g: 0.08 });
    });
  });
  return render(notes, bpm, sections.length * 32, 0.35);
}

// The opening: a slow horn over the pad and bells.
function opening() {
  const bpm = 66;
  const prog = [[62, "m"], [58, ""], [53, ""], [60, ""], [62, "m"], [55, "m"], [57, ""], [57, ""]];
  const tune = [[0, 2, 62], [2, 1, 65], [3, 1, 69], [4, 3, 70], [7, 1, 69], [8, 2, 65], [10, 2, 69], [12, 3, 67], [15, 1, 64],
    [16, 2, 62], [18, 1, 65], [19, 1, 69], [20, 2, 74], [22, 2, 72], [24, 3, 69], [27, 1, 67], [28, 4, 69]];
  const notes = [];
  prog.forEach(([root, q], b) => {
    notes.push({ beat: b * 4, beats: 4, voice: "pad", m: root - 12, g: 0.2 });
    chord(root, q).forEach((m) => notes.push({ beat: b * 4, beats: 4, voice: "pad", m, g: 0.12 }));
    notes.push({ beat: b * 4, beats: 1, voice: "taiko", m: 0, g: b % 2 ? 0.2 : 0.3 });
    notes.push({ beat: b * 4 + 2, beats: 2, voice: "bell", m: chord(root, q)[2] + 12, g: 0.07 });
  });
  for (const [t, d, m] of tune) notes.push({ beat: t, beats: d, voice: "horn", m, g: 0.3 });
  return render(notes, bpm, prog.length * 4, 0.45);
}

// The battle: drums, a low ostinato and horn stabs.
function battle() {
  const bpm = 132;
  const prog = [[50, "m"], [50, "m"], [46, ""], [48, ""], [50, "m"], [50, "m"], [53, ""], [52, ""]];
  const notes = [];
  const rng = S.random(4242);
  for (let rep = 0; rep < 3; ++rep) {
    prog.forEach(([root, q], b) => {
      const bar = (rep * 8 + b) * 4, tones = chord(root, q);
      for (let k = 0; k < 8; ++k) notes.push({ beat: bar + k * 0.5, beats: 0.5, voice: "pluck", m: [tones[0], tones[0], tones[2], tones[0] + 12][k % 4], g: 0.3 });
      for (const [t, g] of [[0, 0.45], [1.5, 0.3], [2, 0.4], [3, 0.25], [3.5, 0.3]]) notes.push({ beat: bar + t, beats: 0.5, voice: "taiko", m: 0, g });
      for (let k = 0; k < 4; ++k) notes.push({ beat: bar + k + 0.5, beats: 0.5, voice: "small", m: 0, g: 0.15 });
      if (rep > 0) {
        const line = barMelody(rng, D_MINOR, tones.map((m) => m + 12), RHYTHMS[[1, 3, 5][Math.floor(rng() * 3)]], null);
        for (const n of line) notes.push({ beat: bar + n.t, beats: n.d, voice: "horn", m: n.m, g: rep === 2 ? 0.28 : 0.22 });
      } else if (b % 2 === 0) {
        notes.push({ beat: bar, beats: 1.5, voice: "horn", m: tones[0] + 12, g: 0.25 });
        notes.push({ beat: bar + 1.5, beats: 2, voice: "horn", m: tones[2] + 12, g: 0.25 });
      }
    });
  }
  return render(notes, bpm, 3 * 32, 0.2);
}

// The ending: the opening's tune in the major, on the flute.
function ending() {
  const bpm = 72;
  const prog = [[62, ""], [67, ""], [59, "m"], [57, ""], [62, ""], [67, ""], [57, ""], [62, ""]];
  const tune = [[0, 2, 62], [2, 1, 66], [3, 1, 69], [4, 3, 71], [7, 1, 69], [8, 2, 66], [10, 2, 69], [12, 3, 69], [15, 1, 64],
    [16, 2, 62], [18, 1, 66], [19, 1, 69], [20, 2, 74], [22, 2, 73], [24, 3, 71], [27, 1, 73], [28, 4, 74]];
  const notes = [];
  prog.forEach(([root, q], b) => {
    notes.push({ beat: b * 4, beats: 4, voice: "pad", m: root - 12, g: 0.2 });
    chord(root, q).forEach((m) => notes.push({ beat: b * 4, beats: 4, voice: "pad", m, g: 0.12 }));
    for (let k = 0; k < 4; ++k) notes.push({ beat: b * 4 + k, beats: 1, voice: "pluck", m: chord(root, q)[[0, 1, 2, 1][k]], g: 0.18 });
    notes.push({ beat: b * 4, beats: 2, voice: "bell", m: chord(root, q)[0] + 24, g: 0.06 });
  });
  for (const [t, d, m] of tune) notes.push({ beat: t, beats: d, voice: "flute", m: m + 12, g: 0.3 });
  return render(notes, bpm, prog.length * 4, 0.45);
}

const pieces = { opening, main, battle, ending };

module.exports = { RATE, names: Object.keys(pieces), render: (name) => pieces[name]() };
