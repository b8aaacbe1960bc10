// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/program.h"
#include "support/event_log.h"
#include "support/main_screen_steps.h"
#include "ui/convert.h"
#include "world/scenario.h"

namespace {

using support::commands;
using support::states;

// Queued after the draws a case expects, to see that no more were taken.
constexpr float kUntouched = 0.125f;

// 青き民 rules territory 18 and may plunder, hunt and do missionary work.
constexpr int kBlue = 18;

// "1" for each enabled command button, "0" for each disabled one.
std::string states(MainScreen& ma1) { return states(commands(ma1)); }

// A game at the player's step on territory 18 in the month given, reached as
// the clock reaches it: Timer1 opens the step, Timer2 hands it to the player.
struct Step {
  explicit Step(const char* month = "11") {
    program.seed(1);
    program.ma1.show();
    ma1.mm.setCaption("14");
    ma1.Label13.setCaption(month);
    ma1.count1.setCaption(kBlue - 1);
    program.advance(1500);
  }

  // Sets loyalty, funds and soldiers of territory 18.
  void set(const char* loyalty, const char* funds, const char* soldiers) {
    program.da3().s(kBlue).setCaption(loyalty);
    program.da3().d(kBlue).setCaption(funds);
    program.da3().f(kBlue).setCaption(soldiers);
  }
  // Clicks the command after queueing its draws.
  void command(ui::Button& button, const std::vector<float>& draws) {
    for (float draw : draws) program.random().queue(draw);
    program.random().queue(kUntouched);
    program.click(button);
  }
  std::string loyalty() { return program.da3().s(kBlue).caption(); }
  std::string funds() { return program.da3().d(kBlue).caption(); }
  std::string soldiers() { return program.da3().f(kBlue).caption(); }

  Program program;
  MainScreen& ma1 = program.ma1();
};

}  // namespace

TEST(MainScreenCommands, PlunderSucceedsUnlessTheDrawExceedsTheLoyalty) {
  struct Case {
    const char* loyalty;
    const char* funds;
    const char* soldiers;
    std::vector<float> draws;  // R; then C and G, or the losses K and L
    const char* message;
    const char* loyaltyAfter;
    const char* fundsAfter;
    const char* soldiersAfter;
  };
  const Case cases[] = {
      {"140",
       "1200",
       "130",
       {0.5f, 0.5f, 0.5f},
       "金1600を町より略奪しました",
       "104",
       "2800",
       "130"},
      // R is exactly the loyalty: a success, which may take all of it.
      {"70", "1200", "130", {0.0f, 0.99f, 0.0f}, "金100を町より略奪しました", "0", "1300", "130"},
      {"169",
       "0",
       "130",
       {0.999f, 0.0f, 0.9999f},
       "金3099を町より略奪しました",
       "168",
       "3099",
       "130"},
      // A draw of 0.57 scales to 57 in single precision, so R is 127.
      {"127",
       "1200",
       "130",
       {0.57f, 0.0f, 0.0f},
       "金100を町より略奪しました",
       "126",
       "1300",
       "130"},
      {"126",
       "1200",
       "130",
       {0.57f, 0.0f, 0.0f},
       "暴動がおこり兵士1人死亡し資金が1減少しました",
       "126",
       "1199",
       "129"},
      {"40",
       "1200",
       "130",
       {0.0f, 0.5f, 0.5f},
       "暴動がおこり兵士51人死亡し資金が251減少しました",
       "40",
       "949",
       "79"},
      {"69",
       "500",
       "100",
       {0.0f, 0.999f, 0.999f},
       "暴動がおこり兵士100人死亡し資金が500減少しました",
       "69",
       "0",
       "0"},
      // Losses are drawn only from 100 soldiers and 500 funds up.
      {"40",
       "499",
       "99",
       {0.0f},
       "暴動がおこり兵士0人死亡し資金が0減少しました",
       "40",
       "499",
       "99"},
      {"40",
       "500",
       "99",
       {0.0f, 0.5f},
       "暴動がおこり兵士0人死亡し資金が251減少しました",
       "40",
       "249",
       "99"},
      {"40",
       "499",
       "100",
       {0.0f, 0.5f},
       "暴動がおこり兵士51人死亡し資金が0減少しました",
       "40",
       "499",
       "49"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("loyalty ") + c.loyalty + " funds " + c.funds + " soldiers " +
                 c.soldiers);
    Step step;
    step.set(c.loyalty, c.funds, c.soldiers);
    step.command(step.ma1.Command12, c.draws);
    EXPECT_EQ(step.ma1.Label33.caption(), c.message);
    EXPECT_EQ(step.loyalty(), c.loyaltyAfter);
    EXPECT_EQ(step.funds(), c.fundsAfter);
    EXPECT_EQ(step.soldiers(), c.soldiersAfter);
    EXPECT_EQ(step.program.random().Rnd(), kUntouched);
  }
}

TEST(MainScreenCommands, HuntingGivesMoreFromAprilToSeptember) {
  struct Case {
    const char* month;
    float draw;
    const char* message;
    const char* funds;  // of 1200
  };
  const Case cases[] = {
      {"3", 0.999f, "狩猟により50の利益が出ました", "1250"},
      {"4", 0.999f, "狩猟により150の利益が出ました", "1350"},
      {"9", 0.999f, "狩猟により150の利益が出ました", "1350"},
      {"10", 0.999f, "狩猟により50の利益が出ました", "1250"},
      {"12", 0.0f, "狩猟により1の利益が出ました", "1201"},
      {"7", 0.5f, "狩猟により76の利益が出ました", "1276"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("month ") + c.month);
    Step step(c.month);
    step.program.da3().d(kBlue).setCaption("1200");
    step.command(step.ma1.Command13, {c.draw});
    EXPECT_EQ(step.ma1.Label33.caption(), c.message);
    EXPECT_EQ(step.funds(), c.funds);
    EXPECT_EQ(step.program.random().Rnd(), kUntouched);
  }
}

TEST(MainScreenCommands, MissionaryWorkIsPaidFromFundsOf300) {
  struct Case {
    const char* loyalty;
    const char* funds;
    std::vector<float> draws;  // A, then the cost E of a paid mission
    const char* message;
    const char* loyaltyAfter;
    const char* fundsAfter;
  };
  const Case cases[] = {
      {"90", "300", {0.5f, 0.5f}, "民衆の支持が42あがり費用が250だけかかりました", "132", "50"},
      // The cost may exceed the funds, and loyalty passes 200 uncapped.
      {"190",
       "300",
       {0.999f, 0.999f},
       "民衆の支持が70あがり費用が399だけかかりました",
       "260",
       "-99"},
      {"90", "1200", {0.0f, 0.0f}, "民衆の支持が7あがり費用が100だけかかりました", "97", "1100"},
      {"90", "299", {0.5f}, "6だけ民衆の支持があがりました", "96", "299"},
      {"90", "-20", {0.999f}, "10だけ民衆の支持があがりました", "100", "-20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("loyalty ") + c.loyalty + " funds " + c.funds);
    Step step;
    step.set(c.loyalty, c.funds, "130");
    step.command(step.ma1.Command15, c.draws);
    EXPECT_EQ(step.ma1.Label33.caption(), c.message);
    EXPECT_EQ(step.loyalty(), c.loyaltyAfter);
    EXPECT_EQ(step.funds(), c.fundsAfter);
    EXPECT_EQ(step.program.random().Rnd(), kUntouched);
  }
}

// Plunder and missionary work reseed from the clock before they draw; hunting
// draws on from where the generator stands. A game one draw ahead of its twin
// therefore meets it again after a reseed and stays one draw apart otherwise.
TEST(MainScreenCommands, PlunderAndMissionaryWorkReseedButHuntingDoesNot) {
  struct Case {
    int n;
    bool reseeds;
  };
  for (const Case& c : {Case{12, true}, Case{15, true}, Case{13, false}}) {
    SCOPED_TRACE("Command" + std::to_string(c.n));
    Step twin, ahead;
    ahead.program.random().Rnd();
    twin.program.click(*commands(twin.ma1)[c.n - 1]);
    ahead.program.click(*commands(ahead.ma1)[c.n - 1]);
    EXPECT_EQ(ahead.ma1.Label33.caption() == twin.ma1.Label33.caption() &&
                  ahead.program.random().Rnd() == twin.program.random().Rnd(),
              c.reseeds);
  }
}

TEST(MainScreenCommands, EachImmediateCommandEndsTheStepAndTheSweepGoesOn) {
  for (int n : {9, 12, 13, 15}) {
    SCOPED_TRACE("Command" + std::to_string(n));
    Step step;
    step.program.click(*commands(step.ma1)[n - 1]);
    support::expectStepEndedAndSweepGoesOn(step.program, "19");
  }
}

TEST(MainScreenCommands, EndOfTurnChangesNothingAndWritesNoMessage) {
  Step step;
  const std::string loyalty = step.loyalty(), funds = step.funds(), soldiers = step.soldiers();
  step.command(step.ma1.Command9, {});
  EXPECT_EQ(step.ma1.Label33.caption(), "あなたのターンです");
  EXPECT_EQ(step.loyalty(), loyalty);
  EXPECT_EQ(step.funds(), funds);
  EXPECT_EQ(step.soldiers(), soldiers);
  EXPECT_EQ(step.program.random().Rnd(), kUntouched);
}

TEST(MainScreenCommands, QuitEndsTheProgramAtOnce) {
  Step step;
  step.program.kin.show();
  step.program.click(step.ma1.Command11);
  EXPECT_TRUE(step.program.ended());
  EXPECT_FALSE(step.program.ma1.loaded());
  EXPECT_FALSE(step.program.kin.loaded());
}

TEST(MainScreenCommands, MilitaryActionAndMovementLeaveTheStepOpen) {
  struct Case {
    int n;
    const char* com;
  };
  for (const Case& c : {Case{7, "7"}, Case{14, "0"}}) {
    SCOPED_TRACE("Command" + std::to_string(c.n));
    Step step;
    const std::string offered = states(step.ma1);
    step.program.click(*commands(step.ma1)[c.n - 1]);
    EXPECT_EQ(step.ma1.com.caption(), c.com);
    EXPECT_EQ(states(step.ma1), offered);
    EXPECT_FALSE(step.ma1.Timer1.enabled());
    EXPECT_FALSE(step.ma1.Timer2.enabled());
  }
}

// The player's step, every command given, an investment carried out and the
// close of the month are told as they happen.
TEST(MainScreenCommands, TheStepTheCommandsAndTheMonthAreTold) {
  using Kind = ui::GameEvent::Kind;
  Program program;
  support::EventLog log(program);
  program.seed(1);
  program.ma1.show();
  MainScreen& ma1 = program.ma1();
  ma1.mm.setCaption("14");
  ma1.count1.setCaption(kBlue - 1);
  program.advance(1500);
  program.da3().d(kBlue).setCaption("5000");
  program.click(ma1.Command1);
  program.click(program.kin().Command2);
  program.click(program.kin().Command8);
  // The sweep runs on to the last territory and the month closes.
  ma1.count1.setCaption(world::kTerritories);
  program.advance(1000);
  const std::vector<ui::GameEvent> told = {
      {.kind = Kind::PlayersStep, .to = kBlue, .nation = 14},
      {.kind = Kind::Command, .to = kBlue, .detail = 1},
      {.kind = Kind::Invested, .to = kBlue, .soldiers = 300, .detail = 1},
      {.kind = Kind::MonthClosed, .year = 1230, .month = 11}};
  EXPECT_EQ(log.events, told);
}
