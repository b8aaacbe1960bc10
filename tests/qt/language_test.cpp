// SPDX-License-Identifier: GPL-3.0-or-later
// The language on the desktop: the menu's choice switches every shown text at
// once and is remembered, and Qt's own dialogs speak the game's language.

#include "qt/language.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include "lang/catalogue.h"
#include "qt/game_menu.h"
#include "qt/screen_window.h"
#include "support/desktop_game.h"

namespace {

// Settings in a folder of the test's own, and the game speaking Japanese
// again afterwards.
class Language : public ::testing::Test {
 protected:
  Language() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    qtview::speak(lang::Language::Japanese);
  }
  ~Language() override { qtview::speak(lang::Language::Japanese); }
  QTemporaryDir folder;
};

// Searches the menu depth first, descending into each submenu in turn, and returns the first
// action whose text equals `text` exactly, or null if no level of the menu has one.
QAction* choice(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return action;
    if (QMenu* inner = action->menu())
      if (QAction* found = choice(*inner, text)) return found;
  }
  return nullptr;
}

// The language entry's callback syncs the desktop, so every shown view is rewritten in the new
// language without waiting for the next look at the game; the test checks this on the End turn
// button and on the stored setting.
TEST_F(Language, TheMenusChoiceSwitchesAtOnceAndIsRemembered) {
  DesktopGame game("9", "-1");
  qtview::GameMenu menu;
  menu.add(qtview::languageEntry([&game] { game.desktop.sync(); }));
  QWidget* ma1 = game.desktop.window("ma1");
  ASSERT_NE(ma1, nullptr);
  // The view of Command9 is taken to be a tool button; the static_cast does not check it.
  auto* end =
      static_cast<QToolButton*>(game.desktop.window("ma1")->viewOf(game.program.ma1().Command9));
  const auto pick = [&](const QString& text) {
    // Each pick right-clicks ma1 at (5, 5), finds the menu that opened among ma1's children, and
    // expects the entry to be checkable but unchecked, since the picked language is never the
    // current one. Deleting the menu afterwards keeps findChild from returning this stale menu on
    // the next pick.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), ma1->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(ma1, &click);
    QMenu* opened = ma1->findChild<QMenu*>();
    ASSERT_NE(opened, nullptr);
    QAction* action = choice(*opened, text);
    ASSERT_NE(action, nullptr) << text.toStdString();
    EXPECT_TRUE(action->isCheckable());
    EXPECT_FALSE(action->isChecked());
    action->trigger();
    opened->close();
    delete opened;
  };
  EXPECT_EQ(end->text(), "ターン終了");
  pick("English");
  EXPECT_EQ(end->text(), "End turn");
  EXPECT_EQ(end->toolTip(), "Does nothing this turn [E]");
  EXPECT_EQ(end->accessibleName(), "End turn");
  // The choice is stored under "language" as its short code, and startLanguage reads it back at
  // once.
  EXPECT_EQ(QSettings("gunsei", "gunsei").value("language").toString(), "en");
  EXPECT_EQ(qtview::startLanguage(), lang::Language::English);
  pick("日本語");
  EXPECT_EQ(end->text(), "ターン終了");
  EXPECT_EQ(end->toolTip(), "このターンは何もしません [E]");
  EXPECT_EQ(qtview::startLanguage(), lang::Language::Japanese);
}

// English runs longer than the Japanese the main screen was laid out for: no
// caption of it is cut, on a button or a label.
TEST_F(Language, EnglishCaptionsFitTheirWidgets) {
  DesktopGame game("9", "11");
  // The game is built in Japanese and switched afterwards, so the sync is needed before ma1's
  // views show English.
  qtview::speak(lang::Language::English);
  game.desktop.sync();
  QWidget* ma1 = game.desktop.window("ma1");
  ASSERT_NE(ma1, nullptr);
  int seen = 0;
  for (QToolButton* button : ma1->findChildren<QToolButton*>()) {
    if (button->text().isEmpty() || !button->isVisibleTo(ma1)) continue;
    ++seen;
    // Each visible button's English text must fit its width with 8 pixels to spare.
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8)
        << button->text().toStdString();
  }
  for (QLabel* label : ma1->findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisibleTo(ma1)) continue;
    ++seen;
    const QRect box = label->contentsRect();
    // The 10000-pixel-tall box leaves the height unbounded, so the result is the height the
    // wrapped text needs at the label's content width.
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, box.width(), 10000),
                                                           Qt::TextWordWrap, label->text());
    EXPECT_LE(needed.height(), box.height()) << label->text().toStdString();
    // A visible label that still holds Japanese was missed by the switch.
    EXPECT_FALSE(lang::japanese(label->text().toStdString())) << label->text().toStdString();
  }
  // More than 30 captions checked keeps both loops from passing with nothing found.
  EXPECT_GT(seen, 30);
}

TEST_F(Language, QtsOwnTextsFollowTheGameNotTheLocale) {
  // The fixture starts in Japanese, so Qt's own Cancel in the QPlatformTheme context is already
  // translated; speak swaps Qt's translation along with the game's, whatever the system locale.
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  EXPECT_EQ(cancel(), "キャンセル");
  qtview::speak(lang::Language::English);
  EXPECT_EQ(cancel(), "Cancel");
  qtview::speak(lang::Language::Japanese);
  EXPECT_EQ(cancel(), "キャンセル");
}

TEST_F(Language, NoChoiceFollowsTheEnvironment) {
  // A null QByteArray means LANGUAGE was unset, which is told apart from an empty value so the
  // environment is restored exactly at the end.
  const QByteArray saved = qgetenv("LANGUAGE");
  qputenv("LANGUAGE", "en_US");
  EXPECT_EQ(qtview::startLanguage(), lang::Language::English);
  QSettings("gunsei", "gunsei").setValue("language", "ja");
  EXPECT_EQ(qtview::startLanguage(), lang::Language::Japanese);
  // An unknown code counts as no choice, so the environment's English wins again.
  QSettings("gunsei", "gunsei").setValue("language", "klingon");  // not a choice: none
  EXPECT_EQ(qtview::startLanguage(), lang::Language::English);
  if (saved.isNull())
    qunsetenv("LANGUAGE");
  else
    qputenv("LANGUAGE", saved);
}

}  // namespace
