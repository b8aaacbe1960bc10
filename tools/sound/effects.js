// SPDX-License-Identifier: GPL-3.0-or-later
// The game's effects, one function each, as float samples at RATE.
"use strict";
const S = require("./lib/synth");

const RATE = 22050;
const len = (sec) => new Float64Array(Math.round(sec * RATE));
const at = (sec) => Math.round(sec * RATE);

// Notes of a horn call: [start, length, midi note, gain].
function call(notes, total, seed, wet = 0.3) {
  const out = len(total);
  notes.forEach(([t, l, m, g], k) => S.mixInto(out, S.horn(RATE, S.midiHz(m), l, seed + k), at(t), g));
  return S.hall(out, RATE, wet);
}

function chimes(notes, total, wet = 0.35) {
  const out = len(total);
  for (const [t, l, m, g] of notes) S.mixInto(out, S.bell(RATE, S.midiHz(m), l, 1.41, 1.2), at(t), g);
  return S.hall(out, RATE, wet);
}

// Steel on steel: inharmonic partials over a bright burst of noise.
function clash(total, seed, pitch = 1) {
  const out = len(total);
  for (const [f, g] of [[1870, 0.5], [2750, 0.4], [3920, 0.3], [5230, 0.2]])
    S.mixInto(out, S.bell(RATE, f * pitch, total, 1.37, 0.8), 0, g);
  S.mixInto(out, S.noiseBurst(RATE, total, 1500, 8000, 25, seed), 0, 1.2);
  return S.hall(out, RATE, 0.2, 0.6);
}

const effects = {
  // A wooden tick for a command of the main screen.
  click: () => {
    const out = len(0.09);
    S.mixInto(out, S.bell(RATE, 1320, 0.09, 2.0, 0.6), 0, 0.6);
    S.mixInto(out, S.noiseBurst(RATE, 0.09, 800, 5000, 80, 11), 0, 0.5);
    return out;
  },
  // Coins into the treasury.
  invest: () => {
    const out = len(0.6);
    [0, 0.07, 0.15].forEach((t, k) => {
      S.mixInto(out, S.bell(RATE, [2093, 2637, 3136][k], 0.35, 1.41, 1.5), at(t), 0.4);
      S.mixInto(out, S.noiseBurst(RATE, 0.05, 3000, 9000, 60, 20 + k), at(t), 0.25);
    });
    return S.hall(out, RATE, 0.2, 0.5);
  },
  // Two beats of a marching drum under a short horn.
  conscript: () => {
    const out = len(0.9);
    for (const t of [0, 0.18]) S.mixInto(out, S.drum(RATE, 0.4, { from: 220, to: 140, decay: 12, noise: 0.6, seed: 31 }), at(t), 0.7);
    S.mixInto(out, S.horn(RATE, S.midiHz(62), 0.3, 32), at(0.36), 0.35);
    return S.hall(out, RATE, 0.25);
  },
  // A horn call over the great drum.
  battle_start: () => {
    const out = call([[0, 0.25, 57, 0.4], [0.28, 0.25, 62, 0.4], [0.56, 0.9, 69, 0.45]], 2.2, 40);
    for (const t of [0, 0.56, 1.12]) S.mixInto(out, S.drum(RATE, 0.8, { from: 90, to: 48, decay: 5, seed: 41 }), at(t), 0.8);
    return out;
  },
  clash_attack: () => clash(0.45, 50),
  // Hooves and a clash at their end.
  clash_charge: () => {
    const out = len(0.9);
    for (let k = 0; k < 6; ++k) S.mixInto(out, S.drum(RATE, 0.2, { from: 160, to: 90, decay: 20, noise: 0.5, seed: 60 + k }), at(k * 0.075), 0.35 + 0.08 * k);
    S.mixInto(out, clash(0.45, 66, 0.9), at(0.45), 0.8);
    return out;
  },
  // A whisper falling away.
  clash_subversion: () => {
    const out = len(0.8);
    const tone = S.flute(RATE, S.midiHz(79), 0.5, 70);
    for (let i = 0; i < tone.length; ++i) tone[i] *= 0.5;
    S.mixInto(out, tone, 0, 0.4);
    S.mixInto(out, S.noiseBurst(RATE, 0.8, 2000, 6000, 4, 71), 0, 0.3);
    return S.hall(out, RATE, 0.5);
  },
  // The defenders' arms: a heavier, lower clash.
  clash_armament: () => clash(0.55, 80, 0.7),
  // A stone wall struck: a deep boom and falling rubble.
  castle_hit: () => {
    const out = len(1.0);
    S.mixInto(out, S.drum(RATE, 1.0, { from: 70, to: 38, fall: 10, decay: 4, noise: 0.8, seed: 90 }), 0, 1);
    for (let k = 0; k < 5; ++k) S.mixInto(out, S.noiseBurst(RATE, 0.15, 300, 2500, 30, 91 + k), at(0.12 + k * 0.09), 0.3);
    return S.hall(out, RATE, 0.3, 1.2);
  },
  clash_retreat: () => call([[0, 0.3, 62, 0.4], [0.3, 0.6, 57, 0.35]], 1.1, 100, 0.4),
  // Distant drums of a siege between other nations.
  siege: () => {
    const out = len(1.4);
    for (const t of [0, 0.3, 0.6]) S.mixInto(out, S.drum(RATE, 0.7, { from: 80, to: 50, decay: 6, noise: 0.2, seed: 110 }), at(t), 0.6);
    S.lowpass(out, 900, RATE);
    return S.hall(out, RATE, 0.6, 1.3);
  },
  territory_won: () => call([[0, 0.18, 62, 0.4], [0.2, 0.18, 66, 0.4], [0.4, 0.18, 69, 0.4], [0.6, 0.8, 74, 0.5]], 1.8, 120),
  territory_lost: () => call([[0, 0.35, 69, 0.4], [0.4, 0.35, 65, 0.4], [0.8, 0.8, 62, 0.4]], 2.0, 130, 0.45),
  battle_won: () => call([[0, 0.2, 64, 0.4], [0.22, 0.7, 71, 0.45]], 1.3, 140),
  battle_lost: () => call([[0, 0.3, 59, 0.4], [0.32, 0.7, 53, 0.4]], 1.4, 150, 0.45),
  // A low gong for a nation gone from the map.
  nation_fallen: () => {
    const out = len(2.6);
    S.mixInto(out, S.bell(RATE, 98, 2.6, 1.48, 3), 0, 0.7);
    S.mixInto(out, S.drum(RATE, 1.2, { from: 60, to: 40, decay: 3, seed: 160 }), 0, 0.4);
    return S.hall(out, RATE, 0.4, 1.3);
  },
  // Two soft chimes: the player's turn.
  players_turn: () => chimes([[0, 0.6, 81, 0.45], [0.16, 0.8, 88, 0.4]], 1.1),
  victory: () => {
    const out = call([[0, 0.2, 62, 0.4], [0.22, 0.2, 62, 0.4], [0.44, 0.2, 62, 0.4], [0.66, 0.6, 67, 0.45],
      [1.3, 0.3, 71, 0.45], [1.65, 0.3, 69, 0.45], [2.0, 1.6, 74, 0.5]], 4.2, 170, 0.35);
    S.mixInto(out, S.pad(RATE, S.midiHz(50), 1.8, 171), at(2.0), 0.25);
    S.mixInto(out, S.pad(RATE, S.midiHz(57), 1.8, 172), at(2.0), 0.2);
    for (const t of [0, 0.66, 2.0]) S.mixInto(out, S.drum(RATE, 0.9, { from: 90, to: 48, decay: 5, seed: 173 }), at(t), 0.6);
    return out;
  },
  defeat: () => {
    const out = call([[0, 0.8, 62, 0.35], [0.9, 0.8, 60, 0.35], [1.8, 0.8, 58, 0.35], [2.7, 1.4, 57, 0.4]], 4.6, 180, 0.5);
    S.mixInto(out, S.pad(RATE, S.midiHz(38), 3.4, 181), 0, 0.3);
    return out;
  },
};

// Each effect scaled to a common loudness and faded at its ends.
function render(name) {
  const out = S.highpass(effects[name](), 30, RATE);
  return S.fadeEnds(S.normalise(S.soften(S.normalise(out, 1.2)), name === "click" ? 0.6 : 0.8), RATE);
}

module.exports = { RATE, names: Object.keys(effects), render };
