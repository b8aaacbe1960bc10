// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The levels of the game and everything each one changes, in one table. At
// ふつう every rule plays as it stands; the other levels change the few
// numbers below, and nothing they change draws a random number.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace world {

enum class Level { Easy, Normal, Hard };

inline constexpr int kLevels = 3;

struct LevelRules {
  Level level;
  const char* key;   // its name in the driver and in a saved game
  const char* name;  // as the player reads it
  // A computer territory attacks a territory of the player only when its
  // soldiers reach oddsNumerator / oddsDenominator times the defenders'
  // (3 / 2 at ふつう, the odds it always asks against other computer nations).
  int oddsNumerator, oddsDenominator;
  // The monthly income booked on the player's territories and on the
  // computer's, in percent.
  int playerIncome, computerIncome;
  // The soldiers and funds the player's territories start with, in percent.
  int playerSoldiers, playerFunds;
};

extern const std::array<LevelRules, kLevels> kLevelRules;

const LevelRules& rulesOf(Level level);
// The level a driver or save names ("easy", "normal", "hard"), if any.
std::optional<Level> levelNamed(std::string_view key);
// The next level in the order the nation selection offers them, round.
Level nextLevel(Level level);
// What the level changes, one line a change, in the player's words; at
// ふつう one line that says nothing changes.
std::vector<std::string> levelChanges(Level level);

}  // namespace world
