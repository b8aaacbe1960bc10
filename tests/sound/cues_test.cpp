// SPDX-License-Identifier: GPL-3.0-or-later
// The cues the rules' events give, told directly to a game in progress, and
// the music that follows the screens.

#include "sound/cues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/program.h"

namespace {

using Kind = ui::GameEvent::Kind;
using sound::Cue;
using sound::Music;

// kPlayer is written to ma1's mm; kOther and kThird stand for two other nations, used on either
// side of an attack.
constexpr int kPlayer = 9;  // the nation the test plays
constexpr int kOther = 4, kThird = 17;

// Records, in order, the file name of each cue played and each music piece started, so the tests
// can compare whole sequences.
struct Heard : sound::Cues::Listener {
  std::vector<std::string> cues;
  std::vector<Music> pieces;
  void play(Cue cue) override { cues.push_back(sound::fileName(cue)); }
  void music(Music music) override { pieces.push_back(music); }
};

// `program` is declared before `cues`, so `cues` is built from an already constructed program. The
// listener and the quiet test are attached in the constructor body, once `heard` exists.
struct Game {
  Program program;
  sound::Cues cues{program};
  Heard heard;
  bool quiet = false;

  // Passing false stops before the main screen is shown, so a test can see the music that plays
  // before it.
  explicit Game(bool begin = true) {
    cues.setListener(&heard);
    // The lambda reads `quiet` each time it is called, so a test can switch the fastest pace on
    // and off between tells.
    cues.setQuietOthers([this] { return quiet; });
    program.seed(5);
    program.run([this] { program.start(); });
    if (begin) play();
  }
  // On the main screen, the player's nation ending the sweep before its
  // territory 11, as the tests of the desktop begin.
  void play() {
    // Shows the main screen with nation 9 as the player, runs 1500 ms, then clears the cues heard
    // so far, so each case starts from an empty list.
    program.run([this] {
      program.ma1().mm.setCaption(std::to_string(kPlayer));
      program.ma1().count1.setCaption("11");
      program.ma1.show();
    });
    program.advance(1500);
    heard.cues.clear();
  }
  // Tells `events` inside one event of the model, as a rule's handler would.
  void tell(const std::vector<ui::GameEvent>& events) {
    // Wrapping the whole list in one run groups it as a single event of the model. Within one
    // event, cues of the same kind sound only once.
    program.run([&] {
      for (const ui::GameEvent& e : events) program.tell(e);
    });
  }
};

// Every attack goes from territory 3 to 11 with 500 soldiers. `player` marks it as a battle the
// player takes part in rather than a siege between others.
ui::GameEvent attack(int nation, int other, bool player) {
  return {.kind = Kind::AttackMade,
          .from = 3,
          .to = 11,
          .nation = nation,
          .other = other,
          .soldiers = 500,
          .player = player};
}
// `detail` carries the battle command code and `playersSide` says which side acted. Command 4
// sounds castle_hit or clash_armament depending on whether the acting side is the attacker or the
// defender.
ui::GameEvent action(int command, bool playersSide) {
  return {.kind = Kind::BattleAction, .detail = command, .player = playersSide};
}
ui::GameEvent ended(bool fell) { return {.kind = Kind::AttackEnded, .fell = fell}; }
// `nation` is the territory's new ruler and `other` the ruler it lost; the territory is always 11.
ui::GameEvent change(int to, int from) {
  return {.kind = Kind::Change, .to = 11, .nation = to, .other = from};
}
ui::GameEvent fall(int nation) { return {.kind = Kind::Fall, .nation = nation}; }
ui::GameEvent command(int button) { return {.kind = Kind::Command, .to = 3, .detail = button}; }
// Codes 1 and 6 sound invest, 9 sounds conscript, and 0 and 7 sound nothing.
ui::GameEvent invested(int code) {
  return {.kind = Kind::Invested, .to = 3, .soldiers = 100, .detail = code};
}

using Events = std::vector<ui::GameEvent>;
using Names = std::vector<std::string>;

// Each entry in `events` is told as a separate event of the model, so cues of the same kind in
// different entries each sound.
TEST(Cues, EachEventGivesItsCue) {
  struct Case {
    const char* what;
    std::vector<Events> events;  // each list told in one event of the model
    Names cues;
  };
  const std::vector<Case> cases = {
      {"the player's turn",
       {{{.kind = Kind::PlayersStep, .to = 3, .nation = kPlayer}}},
       {"players_turn"}},
      {"the commands",
       {{command(1)}, {command(7)}, {command(9)}, {command(14)}},
       {"click", "click", "click", "click"}},
      {"commerce and the people's investments",
       {{invested(1)}, {invested(6)}},
       {"invest", "invest"}},
      {"conscription", {{invested(9)}}, {"conscript"}},
      {"an investment code the dialog has not", {{invested(0)}, {invested(7)}}, {}},
      {"the player attacks and breaks the castle",
       {{attack(kPlayer, kOther, true)}, {action(4, true)}, {action(4, false)}},
       {"battle_start", "castle_hit", "clash_armament"}},
      {"the player defends with the garrison's arms",
       {{attack(kOther, kPlayer, true)}, {action(4, true)}, {action(4, false)}},
       {"battle_start", "clash_armament", "castle_hit"}},
      {"the other commands of a battle",
       {{attack(kPlayer, kOther, true)},
        {action(1, true)},
        {action(2, false)},
        {action(3, true)},
        {action(5, false)}},
       {"battle_start", "clash_attack", "clash_charge", "clash_subversion", "clash_retreat"}},
      {"a conquest",
       {{attack(kPlayer, kOther, true)}, {ended(true), change(kPlayer, kOther)}},
       {"battle_start", "territory_won"}},
      {"a conquest that ends a nation",
       {{attack(kPlayer, kOther, true)}, {ended(true), change(kPlayer, kOther), fall(kOther)}},
       {"battle_start", "territory_won", "nation_fallen"}},
      {"an attack beaten back",
       {{attack(kPlayer, kOther, true)}, {ended(false)}},
       {"battle_start", "battle_lost"}},
      {"a defence that holds",
       {{attack(kOther, kPlayer, true)}, {ended(false)}},
       {"battle_start", "battle_won"}},
      {"a defence that falls",
       {{attack(kOther, kPlayer, true)}, {ended(true), change(kOther, kPlayer)}},
       {"battle_start", "territory_lost"}},
      {"a siege between others",
       {{attack(kOther, kThird, false)}, {ended(true), change(kOther, kThird)}},
       {"siege"}},
      {"another nation's end", {{fall(kThird)}}, {"nation_fallen"}},
      {"a command code no battle has", {{action(0, true)}, {action(9, false)}}, {}},
      {"the end of a month", {{{.kind = Kind::MonthClosed, .year = 1230, .month = 5}}}, {}},
      {"victory", {{{.kind = Kind::Victory, .nation = kPlayer}}}, {"victory"}},
      {"defeat", {{{.kind = Kind::Defeat, .nation = kPlayer}}}, {"defeat"}},
  };
  // A fresh Game for each case keeps one case's cues and state out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    for (const Events& events : c.events) game.tell(events);
    EXPECT_EQ(game.heard.cues, c.cues);
  }
}

// Three sieges, changes between others and two falls told in one event give only one siege and one
// nation_fallen; a change between others has no cue of its own.
TEST(Cues, OneOfAKindAtOnce) {
  Game game;
  // Three sieges, two changes and two falls in one event, as ×8 may bring them.
  game.tell({attack(kOther, kThird, false), ended(true), change(kOther, kThird),
             attack(kThird, kOther, false), ended(true), change(kThird, kOther),
             attack(kOther, kThird, false), fall(kThird), fall(kOther)});
  EXPECT_EQ(game.heard.cues, (Names{"siege", "nation_fallen"}));
  // The next event may sound the same kind again.
  game.tell({attack(kOther, kThird, false)});
  EXPECT_EQ(game.heard.cues, (Names{"siege", "nation_fallen", "siege"}));
}

// With quiet set, events only between other nations make no sound, but anything involving the
// player's nation or its battle still does.
TEST(Cues, AtTheFastestPaceOnlyWhatConcernsThePlayerSounds) {
  Game game;
  game.quiet = true;
  game.tell({attack(kOther, kThird, false), ended(true), change(kOther, kThird), fall(kThird)});
  EXPECT_EQ(game.heard.cues, Names{});
  // The computer takes the player's territory: that concerns the player.
  game.tell({attack(kOther, kPlayer, false), ended(true), change(kOther, kPlayer)});
  EXPECT_EQ(game.heard.cues, Names{"territory_lost"});
  game.heard.cues.clear();
  game.tell({{.kind = Kind::PlayersStep, .to = 3, .nation = kPlayer}, invested(2)});
  EXPECT_EQ(game.heard.cues, (Names{"players_turn", "invest"}));
  game.heard.cues.clear();
  // The player's battle and the fall of the nation it ends sound at every pace.
  game.tell({attack(kPlayer, kOther, true)});
  // Command 1 sounds clash_attack whichever side uses it, as the earlier case with action(1, true)
  // also shows.
  game.tell({action(1, false), ended(true), change(kPlayer, kOther), fall(kOther)});
  EXPECT_EQ(game.heard.cues,
            (Names{"battle_start", "clash_attack", "territory_won", "nation_fallen"}));

  game.heard.cues.clear();
  game.quiet = false;
  game.tell({attack(kOther, kThird, false)});
  EXPECT_EQ(game.heard.cues, Names{"siege"});
}

// Music is reported on each change of screen: Opening before the main screen, Main on it, Battle
// during the player's battle, and Ending on en1.
TEST(Cues, MusicFollowsTheScreens) {
  Game game(false);
  EXPECT_EQ(game.heard.pieces, std::vector<Music>{Music::Opening});
  game.play();
  EXPECT_EQ(game.heard.pieces.back(), Music::Main);

  // The player attacks: the battle has its own music, and the main screen's
  // comes back when it ends.
  Program& program = game.program;
  // After play() the sweep is waiting on the player's step, so the attack buttons can be used.
  ASSERT_TRUE(program.playersStep());
  program.click(program.ma1().Command7);
  AttackSetup& ma3 = program.ma3();
  program.click(ma3.s(11));
  program.click(ma3.Command5);
  program.click(ma3.Command11);
  program.advance(100);
  program.click(ma3.Command1);
  program.click(program.ma4().Command1);
  ASSERT_TRUE(program.ma2.shown());
  EXPECT_EQ(game.heard.pieces.back(), Music::Battle);
  // The cap of 200 rounds keeps a battle that never ends from hanging the test; the assert below
  // then fails instead.
  for (int i = 0; i < 200 && program.ma2.shown(); ++i) {
    program.click(program.ma2().Command1);
    program.advance(1000);
  }
  ASSERT_FALSE(program.ma2.shown());
  EXPECT_EQ(game.heard.pieces.back(), Music::Main);
  // Each change told once.
  for (std::size_t i = 1; i < game.heard.pieces.size(); ++i)
    EXPECT_NE(game.heard.pieces[i], game.heard.pieces[i - 1]);

  // Setting Label33 to the game-over caption alone stops the music.
  program.run([&] { program.ma1().Label33.setCaption("ゲームオーバー"); });
  EXPECT_EQ(game.heard.pieces.back(), Music::None);
  program.run([&] { program.en1.show(); });
  EXPECT_EQ(game.heard.pieces.back(), Music::Ending);
}

}  // namespace
