// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/looping_wave.h"

#include <algorithm>
#include <string_view>

namespace sound {

namespace {

constexpr int kSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kIndexMoves[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kImaAdpcm = 0x11;

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool is(std::span<const std::uint8_t> b, std::size_t at, std::string_view id) {
  return std::equal(id.begin(), id.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

std::optional<LoopingWave> LoopingWave::read(std::span<const std::uint8_t> file) {
  // A RIFF header needs 12 bytes: "RIFF", a 4-byte size that is never read, then "WAVE".
  if (file.size() < 12 || !is(file, 0, "RIFF") || !is(file, 8, "WAVE")) return std::nullopt;
  std::span<const std::uint8_t> fmt, fact, data;
  // Each chunk is a 4-byte id, a 4-byte little-endian size and its body; the loop stops once fewer
  // than 8 bytes remain for another header.
  for (std::size_t at = 12; file.size() - at >= 8;) {
    const std::size_t size = u32(file, at + 4);
    if (size > file.size() - at - 8) return std::nullopt;
    const auto body = file.subspan(at + 8, size);
    if (is(file, at, "fmt ")) fmt = body;
    if (is(file, at, "fact")) fact = body;
    if (is(file, at, "data")) data = body;
    // Bodies are padded to an even length: a 5-byte body moves `at` on by 14. A later chunk with
    // the same id replaces an earlier one.
    at += 8 + size + size % 2;
    // The last chunk may lack its padding byte; stopping here keeps `file.size() - at` from
    // wrapping below zero.
    if (at > file.size()) break;
  }
  // The samples-per-block field sits at offset 18, so fmt needs 20 bytes; fact holds the sample
  // count.
  if (fmt.size() < 20 || fact.size() < 4) return std::nullopt;
  LoopingWave wave;
  wave.rate_ = static_cast<int>(u32(fmt, 4));
  wave.block_ = u16(fmt, 12);
  wave.perBlock_ = u16(fmt, 18);
  wave.length_ = u32(fact, 0);
  if (u16(fmt, 0) != kImaAdpcm || u16(fmt, 2) != 1 || u16(fmt, 14) != 4) return std::nullopt;
  // A block is a 4-byte header holding one sample, then two samples per byte: a 256-byte block
  // must declare (256 - 4) * 2 + 1 = 505.
  if (wave.rate_ < 8000 || wave.rate_ > 96000 || wave.block_ <= 4 ||
      wave.perBlock_ != (wave.block_ - 4) * 2 + 1 || wave.length_ == 0)
    return std::nullopt;
  // Rounded up: 1000 samples at 505 per block need 2 blocks.
  const std::size_t blocks = (wave.length_ + wave.perBlock_ - 1) / wave.perBlock_;
  // Whole blocks only, so next() never reads past data_.
  if (data.size() / wave.block_ < blocks) return std::nullopt;
  wave.data_ = data;
  return wave;
}

std::int16_t LoopingWave::next() {
  // With 505 per block, position 510 is sample 5 of block 1.
  const std::size_t block = position_ / perBlock_, k = position_ % perBlock_;
  const std::size_t at = block * block_;
  // A block's first sample is its header: the 16-bit sample, then the step index, held to 88 so
  // kSteps is never overrun.
  if (k == 0) {
    predictor_ = static_cast<std::int16_t>(u16(data_, at));
    index_ = std::min<int>(data_[at + 2], 88);
  } else {
    // Sample k lies in byte (k - 1) / 2 after the header, low nibble first: k = 5 reads the low
    // nibble of the block's byte 6.
    const std::uint8_t byte = data_[at + 4 + (k - 1) / 2];
    const int nibble = (k - 1) % 2 ? byte >> 4 : byte & 15;
    const int step = kSteps[index_];
    // Bits 2, 1 and 0 add step, step/2 and step/4 to a base of step/8; bit 3 makes the change
    // negative.
    int delta = step >> 3;
    if (nibble & 4) delta += step;
    if (nibble & 2) delta += step >> 1;
    if (nibble & 1) delta += step >> 2;
    predictor_ = std::clamp(nibble & 8 ? predictor_ - delta : predictor_ + delta, -32768, 32767);
    index_ = std::clamp(index_ + kIndexMoves[nibble & 7], 0, 88);
  }
  // Past the last sample the loop restarts at block 0, whose header resets predictor_ and index_.
  // Samples of the last block beyond length_ are never played.
  if (++position_ == length_) position_ = 0;
  return static_cast<std::int16_t>(predictor_);
}

void LoopingWave::decode(std::int16_t* out, std::size_t count) {
  // `out` must have room for `count` samples.
  for (std::size_t i = 0; i < count; ++i) out[i] = next();
}

}  // namespace sound
