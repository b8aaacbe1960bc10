// SPDX-License-Identifier: GPL-3.0-or-later
// The script driver's reader under libFuzzer: every input is a script, run
// line by line on a fresh program. Lines that would touch files (save, load)
// are only split into words, and the clock runs at most ten minutes of game
// time per input, so every input stays quick.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "drive/script.h"
#include "screens/program.h"

namespace {

constexpr long long kClockBudget = 600'000;

// What a line would tick, or 0.
long long ticked(const std::vector<std::string>& words) {
  if (words.size() != 2 || words[0] != "tick") return 0;
  try {
    return std::stoll(words[1]);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Program program;
  std::ostringstream out, err;
  drive::Script script(program, out, err);
  long long budget = kClockBudget;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> words;
    try {
      words = drive::words(line);
    } catch (const std::invalid_argument&) {
    }
    if (!words.empty() && (words[0] == "save" || words[0] == "load")) continue;
    const long long tick = ticked(words);
    if (tick > budget) continue;
    if (tick > 0) budget -= tick;
    if (!script.line(line)) break;
  }
  return 0;
}
