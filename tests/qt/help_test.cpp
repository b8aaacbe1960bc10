// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <set>

#include "lang/catalogue.h"
#include "qt/help_window.h"
#include "qt/language.h"
#include "qt/qt_desktop.h"
#include "screens/program.h"
#include "support/desktop_game.h"
#include "world/levels.h"
#include "world/nation_sets.h"

namespace {

class Help : public ::testing::Test {
 protected:
  // The help's entry is added to a menu that lives as long as the test.
  void SetUp() override { menu_.add(qtview::HelpWindow::entry()); }
  void TearDown() override {
    // Closes any help and runs deferred deletions, so each test starts with no help window.
    if (qtview::HelpWindow* help = qtview::HelpWindow::current()) help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private:
  qtview::GameMenu menu_;
};

void pressF1(QWidget* widget) {
  // The press is sent straight to the widget with no release, as a single key event.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
}

int helpWindows() {
  int count = 0;
  // Counts only visible help windows among all top-level ones, to show a repeated F1 adds none.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (dynamic_cast<qtview::HelpWindow*>(widget) && widget->isVisible()) ++count;
  return count;
}

TEST_F(Help, F1OnAGameWindowOpensOneHelpWindow) {
  DesktopOpening opening;
  QWidget* op1 = opening.desktop.window("op1");
  ASSERT_NE(op1, nullptr);
  EXPECT_EQ(qtview::HelpWindow::current(), nullptr);

  pressF1(op1);
  qtview::HelpWindow* help = qtview::HelpWindow::current();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(help->isModal());
  EXPECT_EQ(help->windowTitle(), "ヘルプ");
  // F1 is the help's alone: the opening does not take it for a click.
  EXPECT_TRUE(opening.program.op1.shown());

  // A second request raises the same window.
  pressF1(op1);
  // F1 on the help itself opens no second window either.
  pressF1(help);
  EXPECT_EQ(qtview::HelpWindow::current(), help);
  EXPECT_EQ(helpWindows(), 1);
}

TEST_F(Help, EscClosesIt) {
  qtview::HelpWindow* help = qtview::HelpWindow::open();
  ASSERT_TRUE(help->isVisible());
  // Other keys read the help as ever.
  QTest::keyClick(help, Qt::Key_Down);
  // Escape with Shift held is not taken as Escape: the window stays open.
  QTest::keyClick(help, Qt::Key_Escape, Qt::ShiftModifier);
  EXPECT_TRUE(help->isVisible());
  QTest::keyClick(help, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(qtview::HelpWindow::current(), nullptr);
}

TEST_F(Help, TheMainScreensContextMenuOffersIt) {
  Program program;
  qtview::QtDesktop desktop(program, false);
  // The nation number is set before ma1 is shown, and sync makes the desktop build the window.
  program.ma1().mm.setCaption("9");
  program.ma1.show();
  desktop.sync();
  QWidget* ma1 = desktop.window("ma1");
  ASSERT_NE(ma1, nullptr);
  // A right click on a disabled command button, as the computer plays.
  QWidget* button = desktop.window("ma1")->viewOf(program.ma1().Command1);
  // The button is disabled, yet the context menu still reaches its window, where it is found as a
  // child QMenu with one action.
  ASSERT_FALSE(button->isEnabled());
  QContextMenuEvent click(QContextMenuEvent::Mouse, button->rect().center(),
                          button->mapToGlobal(button->rect().center()));
  QCoreApplication::sendEvent(button, &click);
  QMenu* menu = ma1->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().front()->text(), "ヘルプ");
  menu->actions().front()->trigger();
  ASSERT_NE(qtview::HelpWindow::current(), nullptr);
  EXPECT_TRUE(qtview::HelpWindow::current()->isVisible());
  // The menu is closed and deferred deletions run, so op2 starts with no menu left over.
  menu->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Other screens have no such menu.
  program.op2.show();
  desktop.sync();
  QWidget* op2 = desktop.window("op2");
  ASSERT_NE(op2, nullptr);
  QContextMenuEvent elsewhere(QContextMenuEvent::Mouse, QPoint(10, 10),
                              op2->mapToGlobal(QPoint(10, 10)));
  QCoreApplication::sendEvent(op2, &elsewhere);
  // Finding no QMenu child on op2 shows its context event opened nothing.
  EXPECT_EQ(op2->findChild<QMenu*>(), nullptr);
}

// The help of each language the game speaks, and the game speaking Japanese
// again afterwards.
constexpr lang::Language kLanguages[] = {lang::Language::Japanese, lang::Language::English};

struct Speaking {
  explicit Speaking(lang::Language language) {
    // A help already open is closed first, since open() raises an existing window rather than
    // building one in the new language.
    if (qtview::HelpWindow* help = qtview::HelpWindow::current()) help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qtview::speak(language);
  }
  // Japanese is restored on leaving, so later tests see the game's usual language.
  ~Speaking() { qtview::speak(lang::Language::Japanese); }
};

QString helpSource() {
  // English reads help.en.html and any other language reads help.html. If the open fails, it is
  // reported and an empty string is returned.
  QFile file(qtview::spokenLanguage() == lang::Language::English ? ":/assets/help.en.html"
                                                                 : ":/assets/help.html");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return QString::fromUtf8(file.readAll());
}

QString withoutBlanks(QString text) { return text.remove(QRegularExpression("[\\s\u3000]")); }

TEST_F(Help, TheDocumentTellsEveryCommandOfTheMainScreen) {
  for (lang::Language language : kLanguages) {
    SCOPED_TRACE(lang::codeOf(language));
    Speaking speaking(language);
    const QString text = withoutBlanks(qtview::HelpWindow::open()->toPlainText());
    ASSERT_FALSE(text.isEmpty());
    Program program;
    int told = 0;
    program.run([&] {
      for (ui::Widget* widget : program.ma1().widgets()) {
        // Only buttons count, and each visible one must have its caption and tooltip, where not
        // empty, in the help text, ignoring case and blanks.
        if (widget->kind() != ui::Kind::Button) continue;
        auto& button = static_cast<ui::Button&>(*widget);
        // The hidden Command8 is no command a player sees.
        if (!button.visible()) {
          // Any hidden button other than Command8 fails here.
          EXPECT_EQ(button.name(), "Command8");
          continue;
        }
        ++told;
        for (const std::string& name : {button.caption(), button.design().tooltip}) {
          if (name.empty()) continue;
          EXPECT_TRUE(text.contains(withoutBlanks(qtview::readable(name)), Qt::CaseInsensitive))
              << button.name() << ": " << name;
        }
      }
    });
    // The visible button count is pinned at 14, so a new command makes the test fail until it is
    // looked at.
    EXPECT_EQ(told, 14);
  }
}

TEST_F(Help, ItsNationListsAreTheGamesOwn) {
  for (lang::Language language : kLanguages) {
    SCOPED_TRACE(lang::codeOf(language));
    Speaking speaking(language);
    const QString source = helpSource();
    Program program;
    struct List {
      const char* name;
      world::NationSet set;
    };
    for (const List& list :
         {List{"hunt", world::HuntSet}, List{"plunder", world::PlunderSet},
          List{"faith", world::FaithSet}, List{"plainyield", world::PlainYieldSet}}) {
      SCOPED_TRACE(list.name);
      auto match =
          QRegularExpression(QString("<p class=\"%1\">([^<]*)</p>").arg(list.name)).match(source);
      ASSERT_TRUE(match.hasMatch());
      const QStringList listed =
          match.captured(1).split(language == lang::Language::English ? ", " : "、");
      std::set<QString> expected;
      program.run([&] {
        for (int j = 0; j < world::kNations; ++j)
          if (list.set.contains(j))
            expected.insert(qtview::readable(program.da1().tt(j).caption()));
      });
      EXPECT_EQ(std::set<QString>(listed.begin(), listed.end()), expected);
      // The size check catches duplicates that the set comparison misses: "A、B、A" gives the set
      // {A, B} but three names.
      EXPECT_EQ(listed.size(), static_cast<qsizetype>(expected.size()));
    }
  }
}

TEST_F(Help, EachLevelIsDescribedByWhatItChanges) {
  // No Speaking is made here, so the source is whichever language is spoken when the test starts.
  const QString source = helpSource();
  for (const world::LevelRules& rules : world::kLevelRules) {
    SCOPED_TRACE(rules.key);
    // The lazy .*? stops at the first </ul> after the level's list. DotMatchesEverythingOption
    // lets the list run over several lines.
    auto list = QRegularExpression(QString("<ul class=\"level-%1\">(.*?)</ul>").arg(rules.key),
                                   QRegularExpression::DotMatchesEverythingOption)
                    .match(source);
    ASSERT_TRUE(list.hasMatch());
    QStringList told;
    for (const auto& item : QRegularExpression("<li>([^<]*)</li>").globalMatch(list.captured(1)))
      told << item.captured(1);
    QStringList changes;
    for (const std::string& line : world::levelChanges(rules.level))
      changes << QString::fromStdString(line);
    // The items must match the level's changes in the same order, not just as a set.
    EXPECT_EQ(told, changes);
    EXPECT_TRUE(source.contains(QString("<b>%1</b>").arg(rules.name)));
  }
}

TEST_F(Help, ItsLinksLeadSomewhereAndTheIconsAreCredited) {
  for (lang::Language language : kLanguages) {
    SCOPED_TRACE(lang::codeOf(language));
    Speaking speaking(language);
    const QString source = helpSource();
    std::set<QString> anchors;
    // Every name="..." anchor is collected first, so each href="#..." can be looked up; a link to
    // a missing anchor fails.
    for (const auto& m : QRegularExpression("<a name=\"([^\"]+)\">").globalMatch(source))
      anchors.insert(m.captured(1));
    int links = 0;
    for (const auto& m : QRegularExpression("<a href=\"#([^\"]+)\">").globalMatch(source)) {
      ++links;
      EXPECT_TRUE(anchors.count(m.captured(1))) << m.captured(1).toStdString();
    }
    // More than 11 links must be found, so a change in the markup cannot make the anchor check
    // pass with nothing to check.
    EXPECT_GT(links, 11);

    // The attribution the icons' licence asks for reaches the player word for word.
    QFile credits(GUNSEI_SOURCE_DIR "/assets/CREDITS.md");
    ASSERT_TRUE(credits.open(QIODevice::ReadOnly));
    const QString md = QString::fromUtf8(credits.readAll());
    // The match runs from "Icons made by" to the first "/by/3.0/)" after it, across lines.
    auto attribution = QRegularExpression("(Icons made by .*?/by/3\\.0/\\))",
                                          QRegularExpression::DotMatchesEverythingOption)
                           .match(md);
    ASSERT_TRUE(attribution.hasMatch());
    const QString shown = qtview::HelpWindow::open()->toPlainText().simplified();
    QString expected = attribution.captured(1).simplified();
    // The credits and the help word the licence differently, so the short name is inserted before
    // both are compared.
    expected.replace("Attribution 3.0 licence (", "Attribution 3.0 licence (CC BY 3.0, ");
    EXPECT_TRUE(shown.contains(expected)) << expected.toStdString();
  }
}

// The English help is English throughout.
TEST_F(Help, TheEnglishHelpHasNoJapanese) {
  Speaking speaking(lang::Language::English);
  const QString shown = qtview::HelpWindow::open()->toPlainText();
  EXPECT_TRUE(shown.startsWith("Chronicle of the Myriad Stars: Help"))
      << shown.left(80).toStdString();
  // lang::japanese over the whole plain text must find nothing; the title must start the page and
  // the window must be titled Help.
  EXPECT_FALSE(lang::japanese(shown.toStdString()));
  EXPECT_EQ(qtview::HelpWindow::current()->windowTitle(), "Help");
}

}  // namespace
