// SPDX-License-Identifier: GPL-3.0-or-later
// What the view tells of the world and the game's level: the rulers on the
// attack and movement maps, the level in the window's title, the result of
// the player's battle and the nation selection's numbers, to the eye and to
// a screen reader alike.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "qt/pace.h"
#include "support/desktop_game.h"
#include "world/levels.h"
#include "world/scenario.h"

namespace {

using Game = DesktopGame;

// The nation's colour as a "#rrggbb" name, the form looked for in each place's style sheet.
QString colourOf(int nation) { return QColor::fromRgb(world::kNationColour[nation]).name(); }

// On the attack map each place's tooltip gives the ruler in full-width parentheses, its accessible
// name joins place and ruler with an ideographic comma, and its style sheet holds the ruler's
// colour.
TEST(LevelView, TheMapsTintEachPlaceInItsRulersColourAndNameTheRuler) {
  Game game("9", "11");
  game.click(game.program.ma1().Command7);
  qtview::ScreenWindow* ma3 = game.desktop.window("ma3");
  ASSERT_NE(ma3, nullptr);
  AttackSetup& setup = game.program.ma3();
  struct Case {
    int territory, nation;
    const char* tip;
    const char* name;
  } cases[] = {{11, 8, "ルーヴェン城（ルーヴェン帝国）", "ルーヴェン城、ルーヴェン帝国"},
               {12, 9, "ルーブエン街道（カイ武装団）", "ルーブエン街道、カイ武装団"},
               {30, 25, "ドラーゲン塔（孤高の朋友会）", "ドラーゲン塔、孤高の朋友会"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    QWidget* place = ma3->viewOf(setup.s(c.territory));
    EXPECT_EQ(place->toolTip(), c.tip);
    EXPECT_EQ(place->accessibleName(), c.name);
    EXPECT_TRUE(place->styleSheet().contains(colourOf(c.nation)))
        << place->styleSheet().toStdString();
  }

  // A change of ruler reaches the map with the next look at the game.
  game.program.da2().m(11).setCaption("9");
  // Territory 11 was handed to nation 9 through da2; the map shows the new ruler only after
  // advance lets the desktop look at the game again.
  game.advance(100);
  QWidget* s11 = ma3->viewOf(setup.s(11));
  EXPECT_EQ(s11->toolTip(), "ルーヴェン城（カイ武装団）");
  EXPECT_EQ(s11->accessibleName(), "ルーヴェン城、カイ武装団");
  EXPECT_TRUE(s11->styleSheet().contains(colourOf(9)));
  // Only the tint, tooltip and name follow the ruler; the screen's captions stay as they were.
  EXPECT_EQ(setup.Label11.caption(), "攻め込む国を指定してください");  // no caption changes

  // The attack setup is closed and the turn ended before a second game with other arguments opens
  // the movement map ma6 through Command14.
  game.click(setup.Command2);
  game.click(game.program.ma1().Command9);
  Game moving("18", "22");
  moving.click(moving.program.ma1().Command14);
  qtview::ScreenWindow* ma6 = moving.desktop.window("ma6");
  ASSERT_NE(ma6, nullptr);
  QWidget* x24 = ma6->viewOf(moving.program.ma6().x(24));
  EXPECT_TRUE(x24->toolTip().endsWith("（ドゴール教国）")) << x24->toolTip().toStdString();
  EXPECT_TRUE(x24->accessibleName().endsWith("、ドゴール教国"));
  EXPECT_TRUE(x24->styleSheet().contains(colourOf(18)));
}

// At the Normal level the title has no level name; Easy and Hard put rules.name before the pace,
// so at ×4 the title ends in the level's name and "×4".
TEST(LevelView, TheWindowsTitleNamesALevelOtherThanTheGamesOwn) {
  for (world::Level level : {world::Level::Easy, world::Level::Normal, world::Level::Hard}) {
    const world::LevelRules& rules = world::rulesOf(level);
    SCOPED_TRACE(rules.key);
    Game game("9", "11");
    game.program.level.set(level);
    game.desktop.setPace(4);
    const QString title = game.desktop.gameWindow()->windowTitle();
    if (level == world::Level::Normal)
      EXPECT_EQ(title, "群星の年代記 — ×4");
    else
      EXPECT_EQ(title, QString("群星の年代記 — %1 ×4").arg(rules.name));
    // So does the name a saved game offers to continue.
    EXPECT_EQ(game.program.gameTitle(),
              std::string("カイ武装団　1230年11月") +
                  (level == world::Level::Normal ? "" : std::string("　") + rules.name));
  }
}

// Every case ends its battle with lost 30 and otherLost 80. As the attacker from 12, the player
// reads "味方 30 敵 80"; as the defender of 12 it reads "味方 80 敵 30", so lost counts the attacker's
// side. fell means victory for an attacking player and defeat for a defending one; a siege without
// the player shows nothing.
TEST(LevelView, ThePlayersBattleEndsWithItsResultOverTheGameForAMoment) {
  using Kind = ui::GameEvent::Kind;
  struct Case {
    const char* what;
    ui::GameEvent made;
    bool fell;
    const char* text;
    bool shown;
  } cases[] = {
      {"an attack that took its target",
       {.kind = Kind::AttackMade, .from = 12, .to = 11, .nation = 9, .other = 8, .player = true},
       true,
       "勝利\nルーヴェン城を奪った\n失った兵士　味方 30　敵 80",
       true},
      {"an attack beaten off",
       {.kind = Kind::AttackMade, .from = 12, .to = 11, .nation = 9, .other = 8, .player = true},
       false,
       "敗北\nルーヴェン城を落とせなかった\n失った兵士　味方 30　敵 80",
       true},
      {"a territory held",
       {.kind = Kind::AttackMade, .from = 11, .to = 12, .nation = 8, .other = 9, .player = true},
       false,
       "勝利\nルーブエン街道を守り抜いた\n失った兵士　味方 80　敵 30",
       true},
      {"a territory lost",
       {.kind = Kind::AttackMade, .from = 11, .to = 12, .nation = 8, .other = 9, .player = true},
       true,
       "敗北\nルーブエン街道を奪われた\n失った兵士　味方 80　敵 30",
       true},
      {"a siege between computer nations",
       {.kind = Kind::AttackMade, .from = 4, .to = 5, .nation = 3, .other = 4},
       true,
       "",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game("9", "11");
    game.program.tell(c.made);
    game.program.tell({.kind = Kind::AttackEnded,
                       .lost = 30,
                       .otherLost = 80,
                       .fell = c.fell,
                       .player = c.made.player});
    QLabel* result = game.desktop.battleResult().label();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->isVisible(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(result->text(), c.text);
    // The screen reader gets the same lines joined by ideographic spaces instead of line breaks.
    EXPECT_EQ(result->accessibleName(), QString(c.text).replace('\n', "　"));
    // Over every layer, inside the window.
    EXPECT_EQ(result->parentWidget(), game.desktop.gameWindow());
    EXPECT_TRUE(game.desktop.gameWindow()->rect().contains(result->geometry()));
    // A layer that comes up later lies under it: it is the window's last child.
    game.click(game.program.ma1().Command1);
    ASSERT_TRUE(game.program.kin.shown());
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(game.desktop.gameWindow()->children().last(), result);
  }
  // Then it goes, whatever the game's pace.
  Game game("9", "11");
  // Even at the fastest pace the result stays for kShownMs of real time: it is still visible at
  // half that time and hidden 300 ms after the whole of it.
  game.desktop.setPace(qtview::kFastest);
  game.program.tell(cases[0].made);
  game.program.tell({.kind = Kind::AttackEnded, .fell = true, .player = true});
  QLabel* result = game.desktop.battleResult().label();
  QTest::qWait(qtview::BattleResult::kShownMs / 2);
  EXPECT_TRUE(result->isVisible());
  QTest::qWait(qtview::BattleResult::kShownMs / 2 + 300);
  EXPECT_FALSE(result->isVisible());
}

TEST(LevelView, TheNationSelectionReadsItsLevelAndNumbers) {
  DesktopOpening opening;
  Program& program = opening.program;
  // Clicking op1's Image1 leads to the nation selection, and Command4 changes its level; after 100
  // ms and a sync, op2's views carry what the screen reader reads.
  program.click(program.op1().Image1);
  program.click(program.op2().Command4);
  program.advance(100);
  opening.desktop.sync();
  qtview::ScreenWindow* op2 = opening.desktop.window("op2");
  ASSERT_NE(op2, nullptr);
  NationSelection& selection = program.op2();
  // The level button reads its meaning and value, and each number label reads what it counts
  // followed by the number.
  EXPECT_EQ(op2->viewOf(selection.Command4)->accessibleName(), "難易度：むずかしい");
  EXPECT_EQ(op2->viewOf(selection.Label7)->accessibleName(), "領地 1");
  EXPECT_EQ(op2->viewOf(selection.Label9)->accessibleName(), "兵士 65");
  EXPECT_EQ(op2->viewOf(selection.Label11)->accessibleName(), "資金 1200");
  // No game yet, no level.
  EXPECT_EQ(opening.desktop.gameWindow()->windowTitle(), "群星の年代記");
}

}  // namespace
