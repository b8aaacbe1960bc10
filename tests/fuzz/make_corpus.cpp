// SPDX-License-Identifier: GPL-3.0-or-later
// make_corpus FOLDER: writes the loader's seed corpus, a saved game of every
// moment the random players reach, two of each (tests/support/saved_moments.h), named by
// the moment and the start it came from. Each holds every part the game's
// desktop writes: the model's record, and the title and the pace as the
// desktop writes them.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "support/saved_moments.h"

namespace {

// The title of the game, for the continue offer.
struct TitlePart : ui::SavePart {
  const ui::Desktop* desktop = nullptr;
  std::string partName() const override { return "title"; }
  std::vector<std::string> saveLines() const override { return {desktop->gameTitle()}; }
  std::function<void()> readLines(const std::vector<std::string>&) const override { return {}; }
};

// The desktop's pace, one of ×1, ×2, ×4, ×8 and the fastest (1000).
struct PacePart : ui::SavePart {
  int pace = 1;
  std::string partName() const override { return "pace"; }
  std::vector<std::string> saveLines() const override { return {"pace " + std::to_string(pace)}; }
  std::function<void()> readLines(const std::vector<std::string>&) const override { return {}; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_corpus FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  int written = 0;
  std::map<std::string, int> kept;  // moment -> saves written of it
  constexpr int kPaces[] = {1, 2, 4, 8, 1000};
  for (const play::Start& start : play::starts()) {
    TitlePart title;
    PacePart pace;
    pace.pace = kPaces[start.seed % std::size(kPaces)];
    const auto prepare = [&](Program& program) {
      title.desktop = &program;
      program.addSavePart(&title);
      program.addSavePart(&pace);
    };
    for (const play::Save& save : play::playAndSave(start, prepare).saves) {
      std::string name;
      for (const std::string& moment : save.moments) {
        if (!name.empty()) name += '+';
        for (char c : moment) name += c == ' ' || c == '\'' ? '-' : c;
      }
      if (name.empty()) name = "nothing-shown";
      if (kept[name]++ >= 2) continue;
      const auto path = folder / (name + "." + std::to_string(start.seed) + "." +
                                  std::to_string(save.move) + ".save");
      std::ofstream(path, std::ios::binary) << save.text;
      ++written;
    }
  }
  std::cout << written << " saved games in " << folder.string() << '\n';
}
