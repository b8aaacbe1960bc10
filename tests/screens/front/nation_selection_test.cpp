// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "screens/program.h"
#include "world/levels.h"
#include "world/scenario.h"

namespace {

// The selection as the player reaches it: the opening clicked away at once.
NationSelection& openSelection(Program& program) {
  // Clicking Image1 on op1 dismisses the opening at once, so the returned op2 is the selection
  // screen with its index at 0 and nothing played yet.
  program.start();
  program.click(program.op1().Image1);
  return program.op2();
}

TEST(NationSelection, UpAndDownCycleThroughTheNations) {
  struct Case {
    const char* from;
    std::string clicks;  // u up, d down
    const char* to;
  };
  // The index wraps over 26 nations, 0 to 25: up from 25 gives 0 and down from 0 gives 25. So 26
  // clicks either way come back to the start, and 27 downs from 7 land on 6.
  const Case cases[] = {
      {"0", "u", "1"},
      {"24", "u", "25"},
      {"25", "u", "0"},
      {"0", "d", "25"},
      {"25", "d", "24"},
      {"1", "dd", "25"},
      {"24", "uuu", "1"},
      {"0", "ud", "0"},
      {"0", std::string(26, 'u'), "0"},
      {"0", std::string(26, 'd'), "0"},
      {"7", std::string(27, 'd'), "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.clicks);
    Program program;
    NationSelection& op2 = openSelection(program);
    // Writing Label2 directly starts each case at any index without clicking up to it.
    op2.Label2.setCaption(c.from);
    // Any character other than 'u' clicks Command2.
    for (char click : c.clicks) program.click(click == 'u' ? op2.Command1 : op2.Command2);
    EXPECT_EQ(op2.Label2.caption(), c.to);
  }
}

TEST(NationSelection, NameAndPortraitFollowTheIndexOnTheNextTick) {
  Program program;
  NationSelection& op2 = openSelection(program);
  program.advance(100);  // just after a tick of Timer1

  program.click(op2.Command2);
  // 99 after a tick, the next tick of Timer1 has not come, so the name and portrait still show
  // nation 0 although the index is already 25.
  program.advance(99);
  EXPECT_EQ(op2.Label3.caption(), "グラドウェン騎士団");
  EXPECT_EQ(op2.Image1.picture(), "da1.t(0)");
  // One more unit reaches the tick at which the name and portrait catch up with index 25.
  program.advance(1);
  EXPECT_EQ(op2.Label3.caption(), "孤高の朋友会");
  EXPECT_EQ(op2.Image1.picture(), "da1.t(25)");

  // Every nation once, upwards from 0.
  for (int j = 0; j < 26; ++j) {
    SCOPED_TRACE("nation " + std::to_string(j));
    program.click(op2.Command1);
    program.advance(100);
    EXPECT_EQ(op2.Label2.caption(), std::to_string(j));
    EXPECT_EQ(op2.Label3.caption(), program.da1().tt(j).caption());
    EXPECT_EQ(op2.Image1.picture(), program.da1().t(j).picture());
  }
}

TEST(NationSelection, StartPlaysTheIndexInTheCounter) {
  for (int j = 0; j < 26; ++j) {
    SCOPED_TRACE("nation " + std::to_string(j));
    Program program;
    NationSelection& op2 = openSelection(program);
    // j up clicks from 0 leave the index at j. The tick after each click lets the display catch
    // up, though starting reads only the index.
    for (int i = 0; i < j; ++i) {
      program.click(op2.Command1);
      program.advance(100);
    }
    // Command3 shows ma1 with the chosen index in mm and unloads op2.
    program.click(op2.Command3);
    EXPECT_TRUE(program.ma1.shown());
    EXPECT_EQ(program.ma1().mm.caption(), std::to_string(j));
    EXPECT_FALSE(program.op2.loaded());
  }
}

TEST(NationSelection, StartWithinATickOfAClickPlaysTheClickedNation) {
  Program program;
  NationSelection& op2 = openSelection(program);
  // Three downs from 0 give 25, 24 and then 23. No tick passes, so the name stays that of nation 0
  // while Start still takes 23.
  program.click(op2.Command2);
  program.click(op2.Command2);
  program.click(op2.Command2);
  EXPECT_EQ(op2.Label3.caption(), "グラドウェン騎士団");  // not redrawn yet
  program.click(op2.Command3);
  EXPECT_EQ(program.ma1().mm.caption(), "23");
}

TEST(NationSelection, TheLevelButtonStepsThroughTheLevelsAndSaysWhatEachChanges) {
  Program program;
  NationSelection& op2 = openSelection(program);
  // Normal is the level a fresh program starts at. Its change list is the single line that every
  // rule stays as it is.
  EXPECT_EQ(op2.Command4.caption(), "難易度：ふつう");
  EXPECT_EQ(op2.Label5.caption(), "この難易度では：\n・すべての決まりがそのまま");
  const struct {
    world::Level level;
    const char* caption;
  } steps[] = {{world::Level::Hard, "難易度：むずかしい"},
               {world::Level::Easy, "難易度：やさしい"},
               {world::Level::Normal, "難易度：ふつう"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.caption);
    // Command4 cycles through the levels Normal, Hard, Easy and back to Normal. Label5 lists each
    // of the level's changes, each prefixed with ・.
    program.click(op2.Command4);
    EXPECT_EQ(program.level.level(), step.level);
    EXPECT_EQ(op2.Command4.caption(), step.caption);
    for (const std::string& line : world::levelChanges(step.level))
      EXPECT_NE(std::string(op2.Label5.caption()).find("・" + line), std::string::npos) << line;
  }
}

TEST(NationSelection, TheSmallMapAndTheNumbersShowTheNationAsItWouldStart) {
  Program program;
  NationSelection& op2 = openSelection(program);
  // ウォール共和国 rules キルク城 and ウォール領 (200 and 110 soldiers, 1700 and 2000 funds).
  program.click(op2.Command1);
  program.click(op2.Command1);
  program.advance(100);
  for (int i = 0; i < world::kTerritories; ++i)
    EXPECT_EQ(op2.marks()[i]->visible(), i == 2 || i == 3) << i;
  // Label7 counts the ruled territories, Label9 sums their soldiers (200+110=310) and Label11 sums
  // their funds (1700+2000=3700).
  EXPECT_EQ(op2.Label7.caption(), "2");
  EXPECT_EQ(op2.Label9.caption(), "310");
  EXPECT_EQ(op2.Label11.caption(), "3700");

  program.click(op2.Command4);  // むずかしい changes nothing the player starts with
  program.click(op2.Command4);  // やさしい doubles it
  EXPECT_EQ(op2.Label9.caption(), "620");
  EXPECT_EQ(op2.Label11.caption(), "7400");

  // One nation round, to the last: 孤高の朋友会 holds ドラーゲン塔 alone.
  program.click(op2.Command2);
  program.click(op2.Command2);
  program.click(op2.Command2);
  program.advance(100);
  EXPECT_EQ(op2.Label3.caption(), "孤高の朋友会");
  EXPECT_EQ(op2.Label7.caption(), "1");
  for (int i = 0; i < world::kTerritories; ++i) EXPECT_EQ(op2.marks()[i]->visible(), i == 30) << i;
}

TEST(NationSelection, StartGivesThePlayersTerritoriesWhatTheLevelGives) {
  for (world::Level level : {world::Level::Easy, world::Level::Normal, world::Level::Hard}) {
    const world::LevelRules& rules = world::rulesOf(level);
    SCOPED_TRACE(rules.key);
    Program program;
    NationSelection& op2 = openSelection(program);
    // The level is set on the program directly, not through Command4.
    program.level.set(level);
    program.click(op2.Command1);
    program.click(op2.Command1);
    program.click(op2.Command3);
    for (int i = 0; i < world::kTerritories; ++i) {
      const world::TerritoryStart& start = world::kTerritoryStart[i];
      const bool players = i == 2 || i == 3;
      // Only the player's territories 2 and 3 are scaled, by a percentage that is applied before
      // the integer division. At a level that doubles, 200 soldiers become 200*200/100 = 400.
      const int soldiers = players ? start.soldiers * rules.playerSoldiers / 100 : start.soldiers;
      const int funds = players ? start.funds * rules.playerFunds / 100 : start.funds;
      EXPECT_EQ(program.da3().f(i).caption(), std::to_string(soldiers)) << i;
      EXPECT_EQ(program.da3().d(i).caption(), std::to_string(funds)) << i;
    }
  }
}

}  // namespace
