// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "chronicle/record.h"
#include "qt/chronicle_window.h"
#include "support/desktop_game.h"
#include "world/scenario.h"

namespace {

using Game = DesktopGame;

QAccessibleInterface* accessible(QWidget* view) {
  return view ? QAccessible::queryAccessibleInterface(view) : nullptr;
}

QString nameOf(QWidget* view) {
  QAccessibleInterface* face = accessible(view);
  return face ? face->text(QAccessible::Name) : QString();
}

// What a screen reader finds on a window: every button and label it shows.
void expectEveryShownWidgetNamed(qtview::ScreenWindow& window) {
  SCOPED_TRACE(window.screen().name());
  int buttons = 0;
  for (const ui::Widget* widget : window.screen().widgets()) {
    QWidget* view = window.viewOf(*widget);
    if (!view || !view->isVisibleTo(&window)) continue;
    if (widget->kind() == ui::Kind::Button) {
      ++buttons;
      EXPECT_FALSE(nameOf(view).isEmpty()) << widget->fullName();
    } else if (widget->kind() == ui::Kind::Label) {
      if (!ui::captionOf(*widget).value_or("").empty()) {
        EXPECT_FALSE(nameOf(view).isEmpty()) << widget->fullName();
      }
    }
  }
  EXPECT_GT(buttons, 0);
}

TEST(Accessible, EveryShownButtonAndLabelHasAName) {
  Game game("9", "11");
  expectEveryShownWidgetNamed(*game.desktop.window("ma1"));
  game.click(game.program.ma1().Command7);
  expectEveryShownWidgetNamed(*game.desktop.window("ma3"));
  game.confirmAttack();
  expectEveryShownWidgetNamed(*game.desktop.window("ma4"));
  game.click(game.program.ma4().Command1);
  expectEveryShownWidgetNamed(*game.desktop.window("ma2"));
}

TEST(Accessible, ButtonsAreNamedForTheirCommandsAndTellTheirKeys) {
  Game game("9", "11");
  qtview::ScreenWindow* ma1 = game.desktop.window("ma1");
  MainScreen& main = game.program.ma1();
  const struct {
    const ui::Button* button;
    const char* name;
    const char* description;
    const char* key;
  } cases[] = {
      {&main.Command1, "商業投資", "商業を盛んにさせます", "C"},
      {&main.Command3, "港投資", "港に投資して交易を盛んにさせます", "P"},
      {&main.Command9, "ターン終了", "このターンは何もしません", "E"},
      // A picture without a caption is called by its command.
      {&main.Command11, "終了", "群星の年代記を終了します", "Ctrl+Q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* face = accessible(ma1->viewOf(*c.button));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), c.name);
    EXPECT_EQ(face->text(QAccessible::Description), c.description);
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{c.key});
  }

  // The territories of the attack map read by their names and their rulers'.
  game.click(main.Command7);
  qtview::ScreenWindow* ma3 = game.desktop.window("ma3");
  AttackSetup& setup = game.program.ma3();
  for (int i = 0; i < 35; ++i)
    EXPECT_EQ(nameOf(ma3->viewOf(setup.s(i))).toStdString(),
              setup.s(i).design().tooltip + "、" +
                  world::kNationStart[world::kTerritoryStart[i].ruler].name)
        << i;
  EXPECT_EQ(nameOf(ma3->viewOf(setup.s(11))), "ルーヴェン城、ルーヴェン帝国");
  EXPECT_EQ(nameOf(ma3->viewOf(setup.Command2)), "キャンセル");
  EXPECT_EQ(accessible(ma3->viewOf(setup.Command2))
                ->actionInterface()
                ->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
            QStringList{"Esc"});
}

// Every object under `face`, as a screen reader walks the tree.
void walk(QAccessibleInterface* face, const std::function<void(QAccessibleInterface*)>& visit) {
  visit(face);
  for (int i = 0; i < face->childCount(); ++i)
    if (QAccessibleInterface* child = face->child(i)) walk(child, visit);
}

TEST(Accessible, TheWindowIsAFrameNamedForTheGameWithItsScreensAsNamedPanesAndDialogs) {
  Game game("9", "11");
  MainScreen& main = game.program.ma1();
  using Screens = std::vector<std::pair<QAccessible::Role, QString>>;
  const struct {
    const char* step;
    std::function<void()> action;
    Screens screens;  // the layers a player sees, the bottom one first
  } steps[] = {
      {"the main screen", [] {}, {{QAccessible::Pane, "群星の年代記"}}},
      {"the investment",
       [&] { game.click(main.Command1); },
       {{QAccessible::Pane, "群星の年代記"}, {QAccessible::Dialog, "投資"}}},
      {"the attack map",
       [&] {
         game.click(game.program.kin().Command2);
         game.click(main.Command7);
       },
       {{QAccessible::Pane, "軍事行動"}}},
  };
  QAccessibleInterface* frame = accessible(game.desktop.gameWindow());
  ASSERT_NE(frame, nullptr);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    step.action();
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), "群星の年代記");
    Screens screens;
    for (qtview::ScreenWindow* layer : game.desktop.gameWindow()->layers())
      if (layer->isVisible())
        screens.emplace_back(accessible(layer)->role(), accessible(layer)->text(QAccessible::Name));
    EXPECT_EQ(screens, step.screens);
    // Nothing a screen reader finds reads as a window without a name, or by
    // a screen's name inside the game, and every button it can reach is named.
    walk(frame, [](QAccessibleInterface* face) {
      const QString name = face->text(QAccessible::Name);
      const QAccessible::Role role = face->role();
      EXPECT_NE(name, "Form1");
      if (role == QAccessible::Window || role == QAccessible::Dialog || role == QAccessible::Pane) {
        EXPECT_FALSE(name.isEmpty()) << role;
      }
      if (role == QAccessible::Button && !face->state().invisible) {
        EXPECT_FALSE(name.isEmpty());
      }
    });
  }
}

TEST(Accessible, TheChronicleIsAFrameOfItsOwn) {
  Game game("9", "11");
  chronicle::Record record(game.program);
  qtview::ChronicleWindow* chronicle = qtview::ChronicleWindow::open(record);
  QAccessibleInterface* face = accessible(chronicle);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::Window);
  EXPECT_EQ(face->text(QAccessible::Name), "年代記");
  delete chronicle;
}

TEST(Accessible, EveryCommandOffersItsPressAndKeyAlsoWhileDisabled) {
  Game game("9", "11");
  qtview::ScreenWindow* ma1 = game.desktop.window("ma1");
  MainScreen& main = game.program.ma1();
  ASSERT_FALSE(main.Command3.enabled());  // no port here
  int disabled = 0;
  for (ui::Button* command : main.commands()) {
    if (!command->visible()) continue;
    SCOPED_TRACE(command->name());
    QAccessibleInterface* face = accessible(ma1->viewOf(*command));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->state().disabled, !command->enabled());
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    // A screen reader lists a key by the action it presses.
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    const QString key = qtview::keysOf(*command).front().toString();
    EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{key});
    EXPECT_EQ(face->text(QAccessible::Accelerator), key);
    if (!command->enabled()) ++disabled;
  }
  EXPECT_GT(disabled, 0);

  // Pressed through the screen reader, a disabled command does nothing.
  accessible(ma1->viewOf(main.Command3))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(game.program.kin.loaded());
  accessible(ma1->viewOf(main.Command1))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(game.program.kin.shown());
}

// What the views tell a screen reader of their own while it lives.
class Heard {
 public:
  struct Event {
    QAccessible::Event type;
    QObject* object;
    QString removed, inserted;  // a text update's
  };

  Heard() {
    qtview::setTellListener([this](const QAccessibleEvent& event) {
      Event seen{event.type(), event.object(), {}, {}};
      if (event.type() == QAccessible::TextUpdated) {
        const auto& update = static_cast<const QAccessibleTextUpdateEvent&>(event);
        seen.removed = update.textRemoved();
        seen.inserted = update.textInserted();
      }
      events_.push_back(seen);
    });
  }
  ~Heard() { qtview::setTellListener({}); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  const std::vector<Event>& events() const { return events_; }
  bool told(QAccessible::Event type, const QObject* object) const {
    return std::any_of(events_.begin(), events_.end(),
                       [&](const Event& e) { return e.type == type && e.object == object; });
  }

 private:
  std::vector<Event> events_;
};

TEST(Accessible, TabPutsTheFocusItselfOnANamedButtonAndTheScreenReaderFollowsIt) {
  Game game("9", "11");
  qtview::ScreenWindow* ma1 = game.desktop.window("ma1");
  MainScreen& main = game.program.ma1();
  QApplication::setActiveWindow(game.desktop.gameWindow());
  pressKey(ma1, Qt::Key_Tab);
  ASSERT_NE(ma1->focused(), nullptr);
  QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus, ma1->viewOf(*ma1->focused()));
  QAccessibleInterface* face = accessible(focus);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::Button);
  EXPECT_EQ(face->text(QAccessible::Name), "商業投資");
  EXPECT_TRUE(face->state().focused);

  // Keys pressed on the focused button are the window's: Tab goes on from
  // it, and Space opens the investment, whose window takes the focus.
  pressKey(focus, Qt::Key_Tab);
  EXPECT_EQ(ma1->focused(), &main.Command2);
  EXPECT_EQ(QApplication::focusWidget(), ma1->viewOf(main.Command2));
  pressKey(QApplication::focusWidget(), Qt::Key_Space);
  ASSERT_TRUE(game.program.kin.shown());
  qtview::ScreenWindow* kin = game.desktop.window("kin");
  EXPECT_TRUE(kin->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == kin);
  // Leaving it, the focus comes back to the button it was opened from.
  pressKey(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(game.program.kin.loaded());
  EXPECT_EQ(QApplication::focusWidget(), ma1->viewOf(main.Command2));

  // While the computer plays every command is disabled and the focus stays
  // with the main screen, never on a button it cannot press.
  pressKey(QApplication::focusWidget(), Qt::Key_E);
  EXPECT_FALSE(main.Command2.enabled());
  EXPECT_EQ(QApplication::focusWidget(), ma1);
}

TEST(Accessible, TheArrowsAndEnterPickATargetWithTheFocusOnTheAttackMap) {
  Game game("9", "11");
  game.click(game.program.ma1().Command7);
  QApplication::setActiveWindow(game.desktop.gameWindow());
  qtview::ScreenWindow* ma3 = game.desktop.window("ma3");
  AttackSetup& setup = game.program.ma3();
  pressKey(QApplication::focusWidget(), Qt::Key_Left);
  const ui::Button* place = ma3->focused();
  ASSERT_NE(place, nullptr);
  ASSERT_TRUE(place->design().place);
  QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus, ma3->viewOf(*place));
  // The place by its name, then its ruler.
  EXPECT_TRUE(accessible(focus)
                  ->text(QAccessible::Name)
                  .toStdString()
                  .starts_with(place->design().tooltip + "、"));
  pressKey(focus, Qt::Key_Return);
  game.advance(100);
  EXPECT_EQ(setup.chosenTerritory(), place);
}

TEST(Accessible, AChangedCaptionIsToldAndTheStatusLineReadsAsAStatusBar) {
  Game game("9", "11");
  qtview::ScreenWindow* ma1 = game.desktop.window("ma1");
  MainScreen& main = game.program.ma1();
  QWidget* status = ma1->viewOf(main.Label33);
  QAccessibleInterface* face = accessible(status);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::StatusBar);
  EXPECT_EQ(accessible(ma1->viewOf(main.Label18))->role(), QAccessible::StaticText);
  ASSERT_EQ(main.Label33.caption(), "あなたのターンです");
  EXPECT_EQ(face->text(QAccessible::Name), "あなたのターンです");
  QAccessibleTextInterface* text = face->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(0, text->characterCount()), "あなたのターンです");

  // The step ends; the next one shows on the screen and is heard.
  std::map<const ui::Label*, std::string> before;
  for (ui::Widget* widget : main.widgets())
    if (widget->kind() == ui::Kind::Label)
      before[static_cast<ui::Label*>(widget)] = static_cast<ui::Label*>(widget)->caption();
  Heard heard;
  pressKey(ma1, Qt::Key_E);
  for (int i = 0; i < 100 && main.Label33.caption() == "あなたのターンです"; ++i) game.advance(100);
  const QString now = QString::fromStdString(main.Label33.caption());
  ASSERT_NE(now, "あなたのターンです");
  EXPECT_EQ(face->text(QAccessible::Name), now);
  EXPECT_EQ(text->text(0, text->characterCount()), now);
  bool updated = false;
  for (const Heard::Event& event : heard.events())
    if (event.type == QAccessible::TextUpdated && event.object == status &&
        event.removed == "あなたのターンです" && event.inserted == now)
      updated = true;
  EXPECT_TRUE(updated);

  // Every caption that changed, the date and the panel's values among them,
  // is told as a new text (its new name Qt tells itself) and reads anew.
  int changed = 0;
  for (const auto& [label, caption] : before) {
    if (label->caption() == caption || !label->visible()) continue;
    SCOPED_TRACE(label->name());
    ++changed;
    QWidget* view = ma1->viewOf(*label);
    EXPECT_TRUE(heard.told(QAccessible::TextUpdated, view));
    EXPECT_TRUE(accessible(view)
                    ->text(QAccessible::Name)
                    .endsWith(QString::fromStdString(label->caption())));
  }
  EXPECT_GT(changed, 1);
}

TEST(Accessible, AValueReadsWithItsHeading) {
  Game game("9", "11");
  qtview::ScreenWindow* ma1 = game.desktop.window("ma1");
  MainScreen& main = game.program.ma1();
  const std::string commerce = main.Label18.caption();
  ASSERT_FALSE(commerce.empty());
  EXPECT_EQ(nameOf(ma1->viewOf(main.Label18)).toStdString(), "商業価値 " + commerce);
  EXPECT_EQ(nameOf(ma1->viewOf(main.Label32)).toStdString(), "兵士数 " + main.Label32.caption());
  // What a sighted player sees stays as it was.
  EXPECT_EQ(qobject_cast<QLabel*>(ma1->viewOf(main.Label18))->text().toStdString(), commerce);

  // A heading that changes is read with its value: the dialog's heading
  // follows the command.
  game.click(main.Command2);
  InvestmentDialog& kin = game.program.kin();
  EXPECT_EQ(nameOf(game.desktop.window("kin")->viewOf(kin.Label3)).toStdString(),
            "現在農業価値 " + kin.Label3.caption());
}

}  // namespace
