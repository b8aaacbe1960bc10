// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/levels.h"

namespace world {

// Each row follows the field order of LevelRules. Easy makes a nation attack only at 5/2 of the
// defenders and gives the player 150% income and 200% start; Hard lets it attack at 1/1 and gives
// the computer 150% income. rulesOf's fallback depends on Normal staying at index 1.
const std::array<LevelRules, kLevels> kLevelRules{{
    // level, key, name, odds, incomes (player, computer), player's start (soldiers, funds)
    {Level::Easy, "easy", "やさしい", 5, 2, 150, 100, 200, 200},
    {Level::Normal, "normal", "ふつう", 3, 2, 100, 100, 100, 100},
    {Level::Hard, "hard", "むずかしい", 1, 1, 100, 150, 50, 100},
}};

const LevelRules& rulesOf(Level level) {
  for (const LevelRules& rules : kLevelRules)
    if (rules.level == level) return rules;
  // Reached only for a value outside the table; it falls back to the Normal row.
  return kLevelRules[1];
}

std::optional<Level> levelNamed(std::string_view key) {
  for (const LevelRules& rules : kLevelRules)
    if (key == rules.key) return rules.level;
  return std::nullopt;
}

Level nextLevel(Level level) {
  switch (level) {
    case Level::Easy:
      return Level::Normal;
    case Level::Normal:
      return Level::Hard;
    default:
      // Hard wraps round to Easy.
      return Level::Easy;
  }
}

namespace {

// "1.5倍", "2倍": a ratio as the player reads it.
std::string times(int numerator, int denominator) {
  // The whole part comes from tenths and up to two decimals from hundredths, truncated: times(5,2)
  // gives "2.5倍", percentTimes(200) gives "2倍" and percentTimes(50) gives "0.5倍".
  const int tenths = numerator * 10 / denominator;
  std::string text = std::to_string(tenths / 10);
  if (const int rest = numerator * 100 / denominator % 100; rest != 0) {
    text += '.';
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
  }
  return text + "倍";
}

std::string percentTimes(int percent) { return times(percent, 100); }

}  // namespace

std::vector<std::string> levelChanges(Level level) {
  const LevelRules& rules = rulesOf(level);
  const LevelRules& normal = rulesOf(Level::Normal);
  std::vector<std::string> lines;
  const std::string normalOdds =
      "（ふつうは" + times(normal.oddsNumerator, normal.oddsDenominator) + "）";
  // Odds of 1/1 get their own wording. Otherwise the ratios are compared by cross-multiplying,
  // with no division, so a level with Normal's odds, Normal included, adds no odds line.
  if (rules.oddsNumerator == rules.oddsDenominator)
    lines.push_back("他国は、あなたの領地を守る兵士より多くの兵士がいれば攻め込む" + normalOdds);
  else if (rules.oddsNumerator * normal.oddsDenominator !=
           normal.oddsNumerator * rules.oddsDenominator)
    lines.push_back("他国が攻め込むのは、守る兵士の" +
                    times(rules.oddsNumerator, rules.oddsDenominator) + "の兵士がいるときだけ" +
                    normalOdds);
  if (rules.playerIncome != 100)
    lines.push_back("あなたの領地の毎月の収入が" + percentTimes(rules.playerIncome));
  if (rules.computerIncome != 100)
    lines.push_back("他国の領地の毎月の収入が" + percentTimes(rules.computerIncome));
  if (rules.playerSoldiers != 100)
    lines.push_back("あなたの領地の最初の兵士数が" + percentTimes(rules.playerSoldiers));
  if (rules.playerFunds != 100)
    lines.push_back("あなたの領地の最初の資金が" + percentTimes(rules.playerFunds));
  // Only a level where every value matches Normal's odds and is 100% gets here, Normal itself
  // giving this single line.
  if (lines.empty()) lines.push_back("すべての決まりがそのまま");
  return lines;
}

}  // namespace world
