// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A piece of music as the game keeps it: a mono IMA ADPCM WAV file, decoded a
// few samples at a time as it plays and begun again after its last sample, so
// that it loops without a seam and costs no more memory than its file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace sound {

class LoopingWave {
 public:
  // Null unless `file` is a whole mono IMA ADPCM WAV file with its sample
  // count. The wave reads `file` as it plays: its owner keeps it alive.
  static std::optional<LoopingWave> read(std::span<const std::uint8_t> file);

  int rate() const { return rate_; }
  // Samples in one round of the loop.
  std::size_t length() const { return length_; }
  // The sample the next decode begins with.
  std::size_t position() const { return position_; }

  // Writes the next `count` samples to `out`, going on from the start after the last.
  void decode(std::int16_t* out, std::size_t count);

 private:
  LoopingWave() = default;
  std::int16_t next();

  std::span<const std::uint8_t> data_;
  int rate_ = 0;
  std::size_t length_ = 0;
  std::size_t block_ = 0;     // bytes of a block
  std::size_t perBlock_ = 0;  // samples of a block
  std::size_t position_ = 0;
  int predictor_ = 0;
  int index_ = 0;
};

}  // namespace sound
