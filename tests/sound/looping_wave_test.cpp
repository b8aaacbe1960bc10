// SPDX-License-Identifier: GPL-3.0-or-later
// The music's waves: the game's own pieces read, decode and loop without a
// seam; a file that is no such wave is refused whole, never read past its end.

#include "sound/looping_wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fileBytes(const std::string& name) {
  std::ifstream in(GUNSEI_SOURCE_DIR "/assets/sounds/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::int16_t> decode(sound::LoopingWave& wave, std::size_t count) {
  std::vector<std::int16_t> out(count);
  wave.decode(out.data(), count);
  return out;
}

TEST(LoopingWave, TheGamesPiecesLoopWithoutASeam) {
  struct Piece {
    const char* file;
    double atLeast;  // seconds
  };
  for (const Piece& piece : {Piece{"music_opening.wav", 25}, Piece{"music_main.wav", 120},
                             Piece{"music_battle.wav", 30}, Piece{"music_ending.wav", 25}}) {
    SCOPED_TRACE(piece.file);
    const Bytes file = fileBytes(piece.file);
    std::optional<sound::LoopingWave> wave = sound::LoopingWave::read(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->rate(), 16000);
    EXPECT_GE(static_cast<double>(wave->length()) / wave->rate(), piece.atLeast);

    const std::size_t n = wave->length();
    const std::vector<std::int16_t> round = decode(*wave, n);
    EXPECT_EQ(wave->position(), 0u);
    // The second round is the first again.
    EXPECT_EQ(decode(*wave, 4000), std::vector<std::int16_t>(round.begin(), round.begin() + 4000));
    // Music, not silence.
    double sum = 0;
    for (std::int16_t s : round) sum += double(s) * s;
    EXPECT_GT(std::sqrt(sum / n), 1500.0);
    // Across the seam the wave moves no more than it does along the whole piece:
    // no click where the end meets the start.
    std::vector<int> moves;
    for (std::size_t i = 1; i < n; ++i) moves.push_back(std::abs(round[i] - round[i - 1]));
    std::nth_element(moves.begin(), moves.begin() + moves.size() * 999 / 1000, moves.end());
    EXPECT_LE(std::abs(round[0] - round[n - 1]), moves[moves.size() * 999 / 1000]);
  }
}

TEST(LoopingWave, DecodesInPiecesAsInOneGo) {
  const Bytes file = fileBytes("music_battle.wav");
  std::optional<sound::LoopingWave> whole = sound::LoopingWave::read(file);
  std::optional<sound::LoopingWave> pieces = sound::LoopingWave::read(file);
  ASSERT_TRUE(whole && pieces);
  const std::size_t n = whole->length() + 3000;
  const std::vector<std::int16_t> once = decode(*whole, n);
  std::vector<std::int16_t> bit;
  for (std::size_t at = 0, k = 1; at < n; at += k, k = k * 7 % 4093 + 1) {
    const std::vector<std::int16_t> part = decode(*pieces, std::min(k, n - at));
    bit.insert(bit.end(), part.begin(), part.end());
  }
  EXPECT_EQ(bit, once);
}

// Writes a 32-bit or 16-bit little-endian value at `at`.
void put(Bytes& b, std::size_t at, std::uint32_t v, int size) {
  for (int i = 0; i < size; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(LoopingWave, RefusesWhatIsNoWholeMonoAdpcmWave) {
  const Bytes good = fileBytes("music_opening.wav");
  ASSERT_TRUE(sound::LoopingWave::read(good));
  ASSERT_EQ(std::string(good.begin() + 12, good.begin() + 16), "fmt ");
  ASSERT_EQ(std::string(good.begin() + 40, good.begin() + 44), "fact");
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int size;
  };
  // fmt's body starts at 20, fact's at 48.
  const Case cases[] = {
      {"not RIFF", 0, 0x46464952 + 1, 4},
      {"not WAVE", 8, 0, 4},
      {"PCM", 20, 1, 2},
      {"stereo", 22, 2, 2},
      {"8 bits", 34, 8, 2},
      {"a rate of nothing", 24, 0, 4},
      {"a block of its header only", 32, 4, 2},
      {"samples that do not fill the block", 38, 9, 2},
      {"no samples", 48, 0, 4},
      {"more samples than its data", 48, 0x7fffffff, 4},
      {"a chunk past the end", 16, 0xfffffff0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bad = good;
    put(bad, c.at, c.value, c.size);
    EXPECT_FALSE(sound::LoopingWave::read(bad));
  }
  for (std::size_t cut : {0, 11, 12, 30, 52, 600, 100000}) {
    SCOPED_TRACE(cut);
    const Bytes shorter(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(sound::LoopingWave::read(shorter));
  }
  // A block's step index out of the table is taken at its top, not read past it.
  Bytes wild = good;
  wild[52 + 8 + 2] = 0xff;
  std::optional<sound::LoopingWave> wave = sound::LoopingWave::read(wild);
  ASSERT_TRUE(wave);
  decode(*wave, 2000);
}

}  // namespace
