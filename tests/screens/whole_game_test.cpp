// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games played headless to their end by a player who clicks at random
// among what the screens offer: no crash, no sanitizer report, and the game
// never stalls with nothing left to click.

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "screens/program.h"
#include "support/event_log.h"

namespace {

class RandomPlayer {
 public:
  RandomPlayer(Program& program, unsigned seed) : program_(program), pick_(seed) {}

  // One look at the screens, and at most one click on each that waits.
  void play() {
    if (program_.ma2.shown()) return fight();
    if (program_.ma5.shown()) return;
    MainScreen& ma1 = program_.ma1();
    if (ma1.Timer1.enabled() || ma1.Timer2.enabled()) return;
    ASSERT_EQ(ma1.Label33.caption(), "あなたのターンです") << "the sweep stands still";
    ++steps;
    switch (pick_() % 8) {
      case 0:
        attack();
        break;
      case 1:
        press(program_.ma1, "Command1");  // commerce, 100 if the funds allow it
        press(program_.kin, "Command1");
        press(program_.kin, "Command8");
        break;
      case 2:
        press(program_.ma1, "Command14");  // move some soldiers to the first own territory
        for (int i = 0; i < 35 && program_.ma6.shown() && program_.ma6().Label1.caption().empty();
             ++i)
          press(program_.ma6, "x" + std::to_string(i));
        program_.advance(100);
        press(program_.ma6, "Command41");  // 10 soldiers
        press(program_.ma6, "Command36");
        break;
    }
    // Whatever did not end the step, the end of turn does.
    for (ui::SlotBase* open : std::initializer_list<ui::SlotBase*>{&program_.kin, &program_.ma6,
                                                                   &program_.ma4, &program_.ma3})
      if (open->shown()) program_.closeBox(*open->loadedScreen());
    if (!program_.ma2.shown()) press(program_.ma1, "Command9");
  }

  int steps = 0, battles = 0;

 private:
  void press(ui::SlotBase& slot, const std::string& name) {
    if (!slot.shown()) return;
    if (ui::Widget* widget = slot.loadedScreen()->find(name, -1)) program_.click(*widget);
  }
  void fight() {
    static const char* const commands[] = {"Command1",  "Command2",  "Command3",  "Command4",
                                           "Command5",  "Command11", "Command12", "Command13",
                                           "Command14", "Command15"};
    press(program_.ma2, commands[pick_() % 10]);
  }
  void attack() {
    press(program_.ma1, "Command7");
    for (int i = 0; i < 35 && program_.ma3.shown(); ++i)
      press(program_.ma3, "s" + std::to_string(i));
    program_.advance(100);
    press(program_.ma3, "Command5");   // 100 soldiers
    press(program_.ma3, "Command10");  // 10 armament
    press(program_.ma3, "Command1");
    press(program_.ma4, "Command1");
    if (program_.ma2.shown()) ++battles;
  }

  Program& program_;
  std::mt19937 pick_;
};

// The story the rules tell holds together: each attack ends as the one made,
// with nothing but its battle's commands in between; a change of ruler comes
// right after the attack that took the territory, a fall right after the
// change that took the nation's last territory; the months close one after
// another; the game's end is told last.
void expectAStoryThatHoldsTogether(const std::vector<ui::GameEvent>& events) {
  using Kind = ui::GameEvent::Kind;
  const ui::GameEvent* attack = nullptr;  // made and not yet ended
  const ui::GameEvent* month = nullptr;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ui::GameEvent& e = events[i];
    const ui::GameEvent* before = i > 0 ? &events[i - 1] : nullptr;
    SCOPED_TRACE("event " + std::to_string(i));
    if (attack) {
      ASSERT_TRUE(e.kind == Kind::BattleAction || e.kind == Kind::AttackEnded);
    }
    switch (e.kind) {
      case Kind::AttackMade:
        EXPECT_NE(e.nation, e.other);
        attack = &e;
        break;
      case Kind::AttackEnded:
        ASSERT_TRUE(attack);
        EXPECT_EQ(std::tie(e.from, e.to, e.nation, e.other, e.soldiers, e.player),
                  std::tie(attack->from, attack->to, attack->nation, attack->other,
                           attack->soldiers, attack->player));
        attack = nullptr;
        break;
      case Kind::BattleAction:
        EXPECT_TRUE(attack && attack->player);
        break;
      case Kind::Change:
        ASSERT_TRUE(before && before->kind == Kind::AttackEnded && before->fell);
        EXPECT_EQ(std::tie(e.to, e.nation, e.other),
                  std::tie(before->to, before->nation, before->other));
        break;
      case Kind::Fall:
        ASSERT_TRUE(before && before->kind == Kind::Change);
        EXPECT_EQ(e.nation, before->other);
        break;
      case Kind::MonthClosed:
        if (month) {
          EXPECT_EQ(e.year * 12 + e.month, month->year * 12 + month->month + 1);
        }
        month = &e;
        break;
      case Kind::Victory:
      case Kind::Defeat:
        EXPECT_EQ(i + 1, events.size());
        break;
      default:
        break;
    }
  }
}

TEST(WholeGame, RandomPlayersPlayToTheEndWithoutStalling) {
  int battles = 0, sieges = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Program program;
    program.seed(seed);
    program.run([&program] { program.start(); });
    program.click(program.op1().Image1);
    program.op2().Label2.setCaption(std::to_string(seed * 7 % 26));
    program.click(program.op2().Command3);
    RandomPlayer player(program, seed);
    support::EventLog log(program);
    // Twenty years at the most; a random player usually loses long before.
    while (!program.ended() && program.now() < 20LL * 12 * 80000) {
      const bool sieging = program.ma5.shown();
      program.advance(100);
      if (!sieging && program.ma5.shown()) ++sieges;
      if (program.ended()) break;
      player.play();
      if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(player.steps, 0);
    battles += player.battles;
    expectAStoryThatHoldsTogether(log.events);
    EXPECT_EQ(log.of(ui::GameEvent::Kind::PlayersStep).size(),
              static_cast<std::size_t>(player.steps));
    EXPECT_FALSE(log.of(ui::GameEvent::Kind::Change).empty());
    if (program.ended()) {
      EXPECT_EQ(
          log.of(ui::GameEvent::Kind::Defeat).size() + log.of(ui::GameEvent::Kind::Victory).size(),
          1u);
    }
  }
  // The games went through the player's attacks and the computer's sieges.
  EXPECT_GT(battles, 0);
  EXPECT_GT(sieges, 0);
}

}  // namespace
