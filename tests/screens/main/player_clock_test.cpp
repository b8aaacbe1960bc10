// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screens/program.h"
#include "ui/convert.h"
#include "world/levels.h"

namespace {

// A program whose main screen is one tick of Timer1 away from opening the
// step of `territory` in `month`.
struct Clock {
  // Seeding with 1 keeps the tick's random draws repeatable. mm is set to 9, the nation the level
  // test below calls the player's. count1 is set one below `territory`, so the next Timer1 tick
  // opens that territory's step, which the income test checks by expecting count1 to read
  // `territory` afterwards.
  Clock(const char* month, int territory) {
    program.seed(1);
    ma1.mm.setCaption("9");
    ma1.Label13.setCaption(month);
    ma1.count1.setCaption(territory - 1);
    ma1.show();
  }
  // Moves the program's clock on by 500 ms, which these tests take as exactly one Timer1 tick; two
  // calls are two ticks.
  void tick() { program.advance(500); }

  Program program;
  // These references are bound after `program` is built, because `program` is declared first;
  // moving them above it would bind them to an object not yet constructed.
  MainScreen& ma1 = program.ma1();
  TerritoryEconomy& da2 = program.da2();
  TerritoryStrength& da3 = program.da3();
};

}  // namespace

// The tick that opens a territory's step books that month's income into the territory's funds.
// Commerce 101 pays 151 or 101 depending on the ruler. Agriculture 100 pays 133 or 66 in July and
// 66 or 33 in August. Territories 12, 34 and 16 earn in February, and port territories earn in
// December.
TEST(PlayerClock, BooksEachMonthsIncome) {
  // A draw of 0.99999994 times 40 reads back as 40 and costs 41.
  constexpr float kAlmostOne = 0.99999994f;
  // One row per income rule. `ruler`, `commerce`, `agriculture` and `port` are written to m, r, u
  // and z of the territory before the tick.
  struct Case {
    const char* what;
    const char* month;
    int territory;
    const char* ruler;
    const char* commerce;
    const char* agriculture;
    const char* port;
    std::vector<float> draws;
    const char* funds;  // after the tick, from 1000
    bool drawsLeft;     // whether the queued draws are still there
  } cases[] = {
      {"commerce, faith ruler", "1", 9, "7", "101", "100", "0", {}, "1151", false},
      {"commerce, other ruler", "1", 2, "2", "101", "100", "0", {}, "1101", false},
      {"commerce again, faith", "4", 2, "25", "101", "100", "0", {}, "1151", false},
      {"commerce again, other", "4", 9, "3", "101", "100", "0", {}, "1101", false},
      {"agriculture in July, faith", "7", 2, "18", "101", "100", "0", {}, "1066", false},
      {"agriculture in July, other", "7", 2, "2", "101", "100", "0", {}, "1133", false},
      {"agriculture in August, faith", "8", 2, "14", "101", "100", "0", {}, "1033", false},
      {"agriculture in August, other", "8", 2, "2", "101", "100", "0", {}, "1066", false},
      {"February on territory 12", "2", 12, "9", "101", "100", "0", {0.5f}, "1101", false},
      {"February on territory 34", "2", 34, "24", "0", "90", "0", {kAlmostOne}, "1200", false},
      {"February on territory 16", "2", 16, "12", "20", "170", "0", {0}, "1001", false},
      {"February elsewhere", "2", 13, "13", "20", "430", "0", {0.5f}, "1000", true},
      {"December upkeep", "12", 5, "4", "90", "30", "230", {0.5f}, "1439", false},
      {"December upkeep of 41", "12", 5, "4", "90", "30", "230", {kAlmostOne}, "1419", false},
      {"December upkeep of 1", "12", 5, "4", "90", "30", "230", {0}, "1459", false},
      {"December on a small port", "12", 5, "4", "90", "30", "10", {0.5f}, "999", false},
      {"December without a port", "12", 2, "2", "170", "250", "0", {0.5f}, "1000", true},
      {"a month without income", "3", 2, "7", "170", "250", "0", {0.5f}, "1000", true},
      {"November", "11", 5, "4", "90", "30", "230", {0.5f}, "1000", true},
  };
  // Each case builds its own Clock, so no funds, draws or captions carry over from the case
  // before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clock clock(c.month, c.territory);
    const int i = c.territory;
    clock.da2.m(i).setCaption(c.ruler);
    clock.da2.r(i).setCaption(c.commerce);
    clock.da2.u(i).setCaption(c.agriculture);
    clock.da2.z(i).setCaption(c.port);
    // Funds always start at 1000, so `funds` minus 1000 is the month's net income: 1151 is a gain
    // of 151, and 999 is a loss of 1.
    clock.da3.d(i).setCaption("1000");
    // Draws are queued in order ahead of the marker, and the tick consumes them from the front.
    for (float draw : c.draws) clock.program.random().queue(draw);
    // If the marker is the next draw after the tick, every queued draw was used, or none had been
    // queued.
    clock.program.random().queue(0.125f);  // a marker behind the draws
    clock.tick();
    EXPECT_EQ(clock.ma1.count1.caption(), ui::CStr(i));
    EXPECT_EQ(clock.da3.d(i).caption(), c.funds);
    EXPECT_EQ(clock.ma1.Label31.caption(), c.funds);  // the panel shows the funds after income
    const float next = clock.program.random().Rnd();
    // When the tick draws nothing, the first queued draw is still next. In the three December
    // upkeep cases only the draw differs: 0, 0.5 and almost one leave 1459, 1439 and 1419.
    EXPECT_EQ(next, c.drawsLeft && !c.draws.empty() ? c.draws.front() : 0.125f);
  }
}

// Easy raises the income of nation 9 by half and Hard raises the computer's by half; Normal and
// the other side get the plain amount. For example, commerce 101 gives 151 with the bonus and 101
// without it.
TEST(PlayerClock, TheLevelScalesTheIncomeOfThePlayerOrOfTheComputer) {
  struct Case {
    world::Level level;
    const char* month;
    const char* ruler;  // 9 is the player's
    const char* port;
    std::vector<float> draws;
    const char* funds;  // after the tick, from 1000
  } cases[] = {
      // Commerce 101: one and a half times 101, rounded down, is 151.
      {world::Level::Easy, "1", "9", "0", {}, "1151"},
      {world::Level::Easy, "1", "2", "0", {}, "1101"},
      {world::Level::Normal, "1", "9", "0", {}, "1101"},
      {world::Level::Hard, "1", "9", "0", {}, "1101"},
      {world::Level::Hard, "1", "2", "0", {}, "1151"},
      // Agriculture 100 in July earns 133; its half again is 199.
      {world::Level::Easy, "7", "9", "0", {}, "1199"},
      // A port of 10 costs 1 more than it brings in December: a cost stays a cost.
      {world::Level::Easy, "12", "9", "10", {0.5f}, "999"},
      {world::Level::Hard, "12", "2", "10", {0.5f}, "999"},
      // A port of 230 brings 439, and the draw is the same one as ever.
      {world::Level::Hard, "12", "2", "230", {0.5f}, "1658"},
  };
  for (const Case& c : cases) {
    // The level's key from its rules table names the case in failure messages.
    SCOPED_TRACE(std::string(world::rulesOf(c.level).key) + " month " + c.month + " ruler " +
                 c.ruler);
    // Every case uses territory 5, with the same commerce and agriculture; only the level, the
    // month, the ruler and the port change.
    Clock clock(c.month, 5);
    clock.program.level.set(c.level);
    clock.da2.m(5).setCaption(c.ruler);
    clock.da2.r(5).setCaption("101");
    clock.da2.u(5).setCaption("100");
    clock.da2.z(5).setCaption(c.port);
    clock.da3.d(5).setCaption("1000");
    for (float draw : c.draws) clock.program.random().queue(draw);
    clock.program.random().queue(0.125f);
    clock.tick();
    EXPECT_EQ(clock.da3.d(5).caption(), c.funds);
    // In every case the marker comes next, so the December cases used exactly their one queued
    // draw, with or without the level's bonus.
    EXPECT_EQ(clock.program.random().Rnd(), 0.125f);
  }
}

// Territory 35 is the last step of the sweep. The tick after it sets count1 to -1 and closes the
// month, rolling December over into January of the next year, and the tick after that starts the
// new sweep at 0.
TEST(PlayerClock, ClosesTheMonthTwoTicksAfterTheLastTerritory) {
  struct Case {
    const char* year;
    const char* month;
    const char* nextYear;
    const char* nextMonth;
    const char* statusLine;
  } cases[] = {
      {"1230", "11", "1230", "12", "1230年12月"},
      {"1230", "12", "1231", "1", "1231年1月"},
      {"1231", "1", "1231", "2", "1231年2月"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statusLine);
    Clock clock(c.month, 35);
    // Label10 holds the year and Label13 the month; Label33 later shows both as year年month月.
    clock.ma1.Label10.setCaption(c.year);
    // Image2 starts with a placeholder so the check that follows can only pass if the tick changed
    // the picture.
    clock.ma1.Image2.setPicture("before");
    clock.tick();
    // The tick of 35 shows the desert and goes on ticking without Timer2.
    EXPECT_EQ(clock.ma1.count1.caption(), "35");
    EXPECT_EQ(clock.ma1.Image2.picture(), "da1.Image3");
    EXPECT_EQ(clock.ma1.Label9.caption(), "グラドウェン砂漠");
    EXPECT_TRUE(clock.ma1.Timer1.enabled());
    EXPECT_FALSE(clock.ma1.Timer2.enabled());
    // The month is not advanced on the tick of territory 35 itself, only on the tick after it.
    EXPECT_EQ(clock.ma1.Label13.caption(), c.month);

    clock.tick();
    EXPECT_EQ(clock.ma1.count1.caption(), "-1");
    EXPECT_EQ(clock.ma1.Label10.caption(), c.nextYear);
    EXPECT_EQ(clock.ma1.Label13.caption(), c.nextMonth);
    EXPECT_EQ(clock.ma1.Label33.caption(), c.statusLine);
    EXPECT_TRUE(clock.ma1.Timer1.enabled());

    clock.tick();
    EXPECT_EQ(clock.ma1.count1.caption(), "0");
    EXPECT_EQ(clock.ma1.Label16.caption(), "グラドウェン防壁");
  }
}

// Only some territories change the region picture and name when their step opens. Territories 5
// and 0 leave the placeholders untouched.
TEST(PlayerClock, ShowsRegionPicturesAsTheSweepPasses) {
  struct Case {
    int count1;
    const char* picture;
    const char* name;
  } cases[] = {
      {4, "da1.Image2", "東ムルウ半島"},
      {9, "da1.Image4", "西ムルウ半島"},
      {13, "da1.Image5", "マー海岸"},
      {18, "da1.Image6", "オウド"},
      {22, "da1.Image7", "中央ムルウ草原"},
      {28, "da1.Image8", "ムルウ高原"},
      {33, "da1.Image9", "オウド山"},
      {35, "da1.Image3", "グラドウェン砂漠"},
      {5, "before", "before"},
      {0, "before", "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count1);
    // Month 11 is used because it books no income, so the tick only moves the sweep.
    Clock clock("11", c.count1);
    clock.ma1.Image2.setPicture("before");
    clock.ma1.Label9.setCaption("before");
    clock.tick();
    EXPECT_EQ(clock.ma1.Image2.picture(), c.picture);
    EXPECT_EQ(clock.ma1.Label9.caption(), c.name);
  }
}

// Here nation 2 is the player. k ends up counting its territories, 2 in this case. ai is
// overwritten with 35 whatever it held. A negative soldier count, even a fraction such as -0.5, is
// raised to 0, while 0 itself and a territory's starting 300 are left as they are.
TEST(PlayerClock, CountsThePlayersTerritoriesAndRaisesNegativeSoldiers) {
  Clock clock("11", 0);
  clock.ma1.mm.setCaption("2");
  clock.ma1.ai.setCaption("7");
  clock.da3.f(3).setCaption("-5");
  clock.da3.f(34).setCaption("-0.5");
  clock.da3.f(20).setCaption("0");
  clock.tick();
  EXPECT_EQ(clock.ma1.k.caption(), "2");
  EXPECT_EQ(clock.ma1.ai.caption(), "35");
  EXPECT_EQ(clock.da3.f(3).caption(), "0");
  EXPECT_EQ(clock.da3.f(34).caption(), "0");
  EXPECT_EQ(clock.da3.f(20).caption(), "0");
  EXPECT_EQ(clock.da3.f(4).caption(), "300");
}

// When nation 9 rules all 35 territories, the tick opens en1 and stops both timers before the
// sweep moves on.
TEST(PlayerClock, VictoryShowsTheEndingAndStopsBothTimers) {
  Clock clock("5", 8);
  for (int i = 0; i < 35; ++i) clock.da2.m(i).setCaption("9");
  clock.tick();
  EXPECT_TRUE(clock.program.en1.shown());
  EXPECT_FALSE(clock.ma1.Timer1.enabled());
  EXPECT_FALSE(clock.ma1.Timer2.enabled());
  // 7 is the value the Clock set, one below territory 8, so the sweep did not advance.
  EXPECT_EQ(clock.ma1.count1.caption(), "7");  // the sweep stops where it was
  EXPECT_EQ(clock.ma1.k.caption(), "35");
}

// Territory 12 is given to nation 8, which leaves nation 9 without a territory, so the tick ends
// the program and unloads ma1.
TEST(PlayerClock, DefeatEndsTheProgramAtOnce) {
  Clock clock("5", 8);
  clock.da2.m(12).setCaption("8");  // nation 9's only territory falls
  clock.tick();
  EXPECT_TRUE(clock.program.ended());
  EXPECT_FALSE(clock.program.ma1.loaded());
}

TEST(PlayerClock, AYearOfMonthsPassesWithThePlayerEndingEveryStep) {
  Program program;
  program.seed(1);
  MainScreen& ma1 = program.ma1();
  ma1.mm.setCaption("9");
  // With 800 soldiers the player's territory is never worth attacking, since
  // no attacker has half as many again; the computer's sieges go on around it.
  program.da3().f(12).setCaption("800");
  ma1.show();

  const std::vector<std::string> months = {"1230年12月", "1231年1月", "1231年2月",  "1231年3月",
                                           "1231年4月",  "1231年5月", "1231年6月",  "1231年7月",
                                           "1231年8月",  "1231年9月", "1231年10月", "1231年11月"};
  // playerSteps counts the player's steps, sieges counts siege screens opened, and held sums the
  // time spent on them.
  int playerSteps = 0;
  int sieges = 0;
  std::int64_t held = 0;  // time the sweep stood still for sieges
  for (int month = 0; month < 12; ++month) {
    SCOPED_TRACE(months[month]);
    do {
      // One timer tick at a time, so a siege's length is measured exactly.
      program.advance(*program.nextDue() - program.now());
      if (program.ma5.loaded()) {
        ++sieges;
        const std::int64_t opened = program.now();
        while (program.ma5.loaded()) program.advance(*program.nextDue() - program.now());
        held += program.now() - opened;
        // Once the siege closes, Timer2 must carry on the computer's step.
        ASSERT_TRUE(ma1.Timer2.enabled());
      }
      // ma2 never opens in this test: the player never attacks, and the soldiers set on territory
      // 12 keep it from being attacked.
      ASSERT_FALSE(program.ma2.loaded());
      // Both timers stopped means the sweep is waiting on the player's step, which can only be
      // territory 12.
      if (!ma1.Timer1.enabled() && !ma1.Timer2.enabled()) {
        ASSERT_EQ(ma1.Label33.caption(), "あなたのターンです");
        ASSERT_EQ(ma1.count1.caption(), "12");
        ++playerSteps;
        // Ending the command at once means the player's step adds no time to the month.
        ma1.endCommand();
      }
    } while (ma1.count1.caption() != "-1");
    // 35 steps of 2 s and two ticks, and the sieges.
    EXPECT_EQ(program.now() - held, 71000 * (month + 1));
    EXPECT_EQ(ma1.Label33.caption(), months[month]);
  }
  EXPECT_GT(sieges, 0);
  EXPECT_EQ(playerSteps, 12);
  // The computer's territories developed, and every command phase kept its
  // step's values within their limits.
  for (int i = 0; i < 35; ++i) {
    SCOPED_TRACE(i);
    // Val parses each caption as a number for comparison against that field's upper limit.
    EXPECT_LE(ui::Val(program.da2().r(i).caption()), 2000);
    EXPECT_LE(ui::Val(program.da2().u(i).caption()), 2000);
    EXPECT_LE(ui::Val(program.da2().z(i).caption()), 1500);
    EXPECT_LE(ui::Val(program.da3().q(i).caption()), 500);
    EXPECT_LE(ui::Val(program.da3().w(i).caption()), 300);
    EXPECT_LE(ui::Val(program.da3().f(i).caption()), 1000);
    EXPECT_LE(ui::Val(program.da3().s(i).caption()), 200);
  }
}
