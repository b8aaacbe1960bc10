// SPDX-License-Identifier: GPL-3.0-or-later
// The cues of real games: seeded players who attack and fight at random, the
// rules telling what happens, and each model event's cues checked against the
// events it told: the player's turn, battles begun, fought, won and lost,
// conquests and sieges.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "screens/program.h"
#include "sound/cues.h"

namespace {

using Kind = ui::GameEvent::Kind;

// What one event of the model told and the cues it gave.
struct Moment {
  std::vector<ui::GameEvent> events;
  std::set<std::string> cues;
};

// Listens to the cues and watches after them, so that each moment closes once
// the cues have had their say.
class Recorder : public ui::Watcher, public sound::Cues::Listener {
 public:
  explicit Recorder(Program& program) : program_(program) {
    program_.addWatcher(this);
    moments.emplace_back();
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  ~Recorder() override { program_.removeWatcher(this); }

  void told(const ui::GameEvent& event) override { moments.back().events.push_back(event); }
  void afterEvent() override {
    if (!moments.back().events.empty() || !moments.back().cues.empty()) moments.emplace_back();
  }
  void play(sound::Cue cue) override { moments.back().cues.insert(sound::fileName(cue)); }
  void music(sound::Music) override {}

  std::vector<Moment> moments;

 private:
  Program& program_;
};

// Attacks the first territory the attack screen offers on one step in three,
// ends the others, and fights with a random command.
class Player {
 public:
  Player(Program& program, unsigned seed) : program_(program), pick_(seed) {}

  void play() {
    if (program_.ma2.shown()) {
      static const char* const commands[] = {"Command1",  "Command2",  "Command3",  "Command4",
                                             "Command11", "Command12", "Command13", "Command14"};
      return press(program_.ma2, commands[pick_() % 8]);
    }
    if (!program_.playersStep()) return;
    if (pick_() % 3 == 0) {
      press(program_.ma1, "Command7");
      for (int i = 0; i < 35 && program_.ma3.shown(); ++i)
        press(program_.ma3, "s" + std::to_string(i));
      program_.advance(100);
      press(program_.ma3, "Command5");
      press(program_.ma3, "Command10");
      press(program_.ma3, "Command1");
      press(program_.ma4, "Command1");
    }
    for (ui::SlotBase* open : std::initializer_list<ui::SlotBase*>{&program_.ma4, &program_.ma3})
      if (open->shown()) program_.closeBox(*open->loadedScreen());
    if (!program_.ma2.shown()) press(program_.ma1, "Command9");
  }

 private:
  void press(ui::SlotBase& slot, const std::string& name) {
    if (!slot.shown()) return;
    if (ui::Widget* widget = slot.loadedScreen()->find(name, -1)) program_.click(*widget);
  }

  Program& program_;
  std::mt19937 pick_;
};

TEST(GameCues, EachMomentSoundsWhatItTold) {
  std::set<std::string> outcomes;
  for (unsigned seed = 1; seed <= 8 && outcomes.size() < 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int nation = static_cast<int>(seed * 5 % 26);
    Program program;
    sound::Cues cues(program);
    Recorder recorder(program);
    cues.setListener(&recorder);
    program.seed(seed);
    program.run([&program] { program.start(); });
    program.click(program.op1().Image1);
    program.op2().Label2.setCaption(std::to_string(nation));
    program.click(program.op2().Command3);
    Player player(program, seed);
    while (!program.ended() && program.now() < 4LL * 12 * 80000) {
      program.advance(100);
      if (program.ended()) break;
      player.play();
    }

    for (const Moment& moment : recorder.moments) {
      const auto heard = [&](const char* cue) { return moment.cues.count(cue) > 0; };
      for (const ui::GameEvent& e : moment.events) {
        switch (e.kind) {
          case Kind::PlayersStep:
            EXPECT_TRUE(heard("players_turn"));
            break;
          case Kind::AttackMade:
            EXPECT_TRUE(heard(e.player ? "battle_start" : "siege"));
            break;
          case Kind::BattleAction:
            EXPECT_TRUE(std::ranges::any_of(moment.cues, [](const std::string& cue) {
              return cue.starts_with("clash_") || cue == "castle_hit";
            }));
            break;
          case Kind::AttackEnded: {
            if (!e.player) break;
            const bool attacked = e.nation == nation;
            const char* outcome = attacked ? (e.fell ? "territory_won" : "battle_lost")
                                           : (e.fell ? "territory_lost" : "battle_won");
            EXPECT_TRUE(heard(outcome)) << outcome;
            // A conquest sounds as one, not as a battle won besides.
            if (e.fell) {
              EXPECT_FALSE(heard("battle_won") || heard("battle_lost"));
            }
            outcomes.insert(outcome);
            break;
          }
          case Kind::Fall:
            EXPECT_TRUE(heard("nation_fallen"));
            break;
          case Kind::Defeat:
            EXPECT_TRUE(heard("defeat"));
            break;
          default:
            break;
        }
      }
    }
  }
  // The games went through a conquest, an attack beaten back, a defence that
  // held and one that fell.
  EXPECT_EQ(outcomes, (std::set<std::string>{"battle_lost", "battle_won", "territory_lost",
                                             "territory_won"}));
}

}  // namespace
