// SPDX-License-Identifier: GPL-3.0-or-later
// The level a game is played at goes with it into a save: a game saved at
// any moment goes on at its own level, and a save of a game that knew no
// levels goes on at ふつう.

#include <gtest/gtest.h>

#include <regex>

#include "screens/program.h"
#include "support/driven.h"
#include "support/saved_moments.h"
#include "ui/save_game.h"
#include "world/levels.h"

namespace {

// The text with the first match of `pattern` replaced, its check made good.
std::string edited(const std::string& save, const std::string& pattern, const std::string& by) {
  std::string text =
      std::regex_replace(save, std::regex(pattern), by, std::regex_constants::format_first_only);
  EXPECT_TRUE(text != save) << "nothing matched " << pattern;
  text.erase(text.rfind("check "));
  return text + "check " + ui::saveCheck(text) + "\n";
}

play::Start hardGame(world::Level level) {
  return {7, 1500, 97, [level](Program& p) {
            p.level.set(level);
            p.start();
          }};
}

TEST(LevelGames, AHardGameSavedMidwayGoesOnAsTheUninterruptedOne) {
  const play::Played played = play::playAndSave(hardGame(world::Level::Hard));
  ASSERT_GT(played.saves.size(), 10u);
  for (const play::Save& save : played.saves) {
    SCOPED_TRACE("saved after move " + std::to_string(save.move));
    Program loaded;
    ui::loadGame(loaded, save.text);
    EXPECT_EQ(loaded.level.level(), world::Level::Hard);
    for (std::size_t i = save.move; i < played.moves.size(); ++i)
      play::makeMove(loaded, played.moves[i]);
    ASSERT_TRUE(play::describe(loaded) == played.end) << "went on otherwise";
  }
  // The same player at ふつう ends elsewhere: the level has been at work.
  EXPECT_FALSE(play::playAndSave(hardGame(world::Level::Normal)).end == played.end);
}

TEST(LevelGames, TheSaveNamesTheLevelAndRefusesOneItDoesNotKnow) {
  Program game;
  game.level.set(world::Level::Easy);
  game.run([&] { game.start(); });
  const std::string save = ui::saveGame(game);
  EXPECT_NE(save.find("\npart level 1\nlevel easy\n"), std::string::npos);

  struct Case {
    const char* by;
    world::Level level;  // after loading, or
    const char* refusal;
  } cases[] = {
      {"part level 1\nlevel hard\n", world::Level::Hard, nullptr},
      // The games saved before there were levels were played at ふつう.
      {"", world::Level::Normal, nullptr},
      {"part level 1\nlevel extreme\n", world::Level::Easy, "not a level of the game"},
      {"part level 1\nlevel\n", world::Level::Easy, "not a level of the game"},
      {"part level 2\nlevel easy\nlevel hard\n", world::Level::Easy, "more than one level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.by);
    Program loaded;
    loaded.level.set(world::Level::Easy);
    const std::string text = edited(save, "part level 1\nlevel easy\n", c.by);
    if (c.refusal) {
      try {
        ui::loadGame(loaded, text);
        ADD_FAILURE() << "accepted";
      } catch (const ui::SaveError& error) {
        EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
      }
    } else {
      ui::loadGame(loaded, text);
    }
    EXPECT_EQ(loaded.level.level(), c.level);
  }
}

using support::drive;
using support::Driven;

// A seeded player who ends every step at once, for a year and more.
std::string aYearEndingEveryStep() {
  std::string script = "seed 5\nstart\ntick 2500\nclick op1 Image1\n";
  for (int i = 0; i < 12; ++i) script += "click op2 Command1\n";
  script += "click op2 Command3\n";
  for (int i = 0; i < 2000; ++i) script += "tick 700\nclick ma1 Command9\n";
  return script + "history\nget da3 d(16)\nget da3 d(13)\nget da3 f(17)\nnow\n";
}

TEST(LevelGames, TheDriversDifficultyComesBeforeTheGameAndNormalIsTheGameItself) {
  const Driven plain = drive(aYearEndingEveryStep());
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_GT(plain.out.size(), 1000u);
  EXPECT_EQ(drive("difficulty normal\n" + aYearEndingEveryStep()).out, plain.out);
  for (const char* level : {"easy", "hard"}) {
    const Driven other = drive("difficulty " + std::string(level) + "\n" + aYearEndingEveryStep());
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_NE(other.out, plain.out) << level;
  }

  struct Case {
    const char* script;
    const char* error;
  } mistakes[] = {
      {"difficulty extreme\n", "error: no such level: extreme"},
      {"difficulty\n", "error: usage: difficulty easy|normal|hard"},
      {"start\ndifficulty hard\n", "error: difficulty comes before the game starts"},
  };
  for (const Case& c : mistakes) {
    SCOPED_TRACE(c.script);
    const Driven refused = drive(c.script);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err.rfind(c.error, 0), 0u) << refused.err;
  }
}

}  // namespace
