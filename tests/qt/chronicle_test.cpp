// SPDX-License-Identifier: GPL-3.0-or-later
// The chronicle window on the offscreen platform: its three views follow the
// record of a seeded game while open, and nothing follows it while closed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "qt/chronicle_window.h"
#include "support/recorded_program.h"

namespace {

using qtview::ChronicleWindow;

// A seeded game of 孤高の朋友会 (25) whose player ends every step at once.
struct Chronicled {
  // The RecordedProgram both drives the game and holds the record the chronicle window reads;
  // every helper below goes through it.
  RecordedProgram program;
  // Seed 3 makes the game repeatable. The nation number goes into op2's Label2 before Command3 is
  // clicked, so the choice is in place when it is confirmed. Only then are the months played.
  explicit Chronicled(int months) {
    program.seed(3);
    program.run([this] { program.start(); });
    program.click(program.op1().Image1);
    program.op2().Label2.setCaption("25");
    program.click(program.op2().Command3);
    play(months);
  }
  void play(int months) {
    // The target counts from the months already recorded, so play can be called again on the same
    // game: with 6 months recorded, play(3) loops until there are 9.
    const std::size_t until = program.record.months().size() + months;
    while (program.record.months().size() < until) {
      // Each round lets 500 of the program's time pass, so its timers can move the step on.
      program.advance(500);
      MainScreen& ma1 = program.ma1();
      // Command9 is clicked only when ma2 and ma5 are both closed and neither of ma1's timers
      // runs. A click at any other moment would land in the middle of a step.
      if (!program.ma2.shown() && !program.ma5.shown() && !ma1.Timer1.enabled() &&
          !ma1.Timer2.enabled())
        program.click(ma1.Command9);
      // A shown ma2 is answered by Command1 then Command11, again and again, until it closes. The
      // months then go on.
      while (program.ma2.shown()) {
        program.click(program.ma2().Command1);
        program.click(program.ma2().Command11);
        program.advance(500);
      }
    }
  }
  // Deletes any chronicle window still open, so the next test starts with
  // ChronicleWindow::current() at nullptr.
  ~Chronicled() {
    if (ChronicleWindow* window = ChronicleWindow::current()) delete window;
  }
  // A fixed size keeps the map's geometry and the log's scroll range the same on every run.
  ChronicleWindow& open() {
    ChronicleWindow* window = ChronicleWindow::open(program.record);
    window->resize(900, 640);
    return *window;
  }
};

// Map centres are given in a space 534 units wide; they are scaled by the drawn area's width over
// 534 and shifted to its top-left. With an area at (10,20) that is 1068 wide, a centre (100,50)
// becomes (210,120).
QPoint onTheMap(const qtview::PowerMap& map, int territory) {
  const QRectF area = map.mapArea();
  return (area.topLeft() + map.centre(territory) * (area.width() / 534)).toPoint();
}

TEST(Chronicle, OpensOnceWithItsThreeViewsAndFollowsTheGameOnlyWhileOpen) {
  Chronicled game(6);
  ChronicleWindow& window = game.open();
  // A second open on the same record returns the window already open, not a new one.
  EXPECT_EQ(&window, ChronicleWindow::open(game.program.record));
  EXPECT_EQ(window.windowTitle(), "年代記");
  ASSERT_EQ(window.tabs()->count(), 3);
  EXPECT_EQ(window.tabs()->tabText(0), "勢力図");
  EXPECT_EQ(window.tabs()->tabText(1), "推移");
  EXPECT_EQ(window.tabs()->tabText(2), "記録");
  EXPECT_FALSE(window.isModal());

  // The log holds one block per event, so its block count can be compared with the record
  // directly.
  const int lines = window.log()->document()->blockCount();
  EXPECT_EQ(lines, static_cast<int>(game.program.record.events().size()));
  game.play(3);
  // Lets any queued updates reach the window before the log is counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(window.log()->document()->blockCount(),
            static_cast<int>(game.program.record.events().size()));
  EXPECT_GT(window.log()->document()->blockCount(), lines);

  // Closed, it is gone, and the game goes on without it.
  window.close();
  // Runs pending deferred deletions, so current() can be checked right after close.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ChronicleWindow::current(), nullptr);
  // Playing on with no window and processing events must complete without touching the closed
  // window.
  game.play(1);
  QCoreApplication::processEvents();
}

TEST(Chronicle, EscOrCtrlHOnItClosesItAndCtrlHOnTheGameOpensAndClosesIt) {
  Chronicled game(1);
  // Flushes deferred deletions before asking current(), since a closed window may only be deleted
  // later.
  auto closed = [] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ChronicleWindow::current() == nullptr;
  };
  // Each row gives a label for the trace, a function picking the widget that receives the key, and
  // the key with its modifiers.
  const struct {
    const char* where;
    QWidget* (*on)(ChronicleWindow&);
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } presses[] = {
      {"the window", [](ChronicleWindow& w) -> QWidget* { return &w; }, Qt::Key_Escape, {}},
      {"the log", [](ChronicleWindow& w) -> QWidget* { return w.log(); }, Qt::Key_Escape, {}},
      {"the search", [](ChronicleWindow& w) -> QWidget* { return w.search(); }, Qt::Key_Escape, {}},
      {"the legend", [](ChronicleWindow& w) -> QWidget* { return w.mapLegend(); }, Qt::Key_H,
       Qt::ControlModifier},
      {"the search", [](ChronicleWindow& w) -> QWidget* { return w.search(); }, Qt::Key_H,
       Qt::ControlModifier},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.where);
    // The window is opened afresh for each row, since the row before closed it.
    ChronicleWindow& window = game.open();
    QTest::keyClick(press.on(window), press.key, press.modifiers);
    EXPECT_TRUE(closed());
  }
  // The search takes its letters, H among them, and leaves the window open.
  ChronicleWindow& window = game.open();
  // keyClick sends no Shift, so the search receives a lowercase h.
  QTest::keyClick(window.search(), Qt::Key_H);
  EXPECT_EQ(window.search()->text(), "h");
  EXPECT_FALSE(closed());
  window.close();
  EXPECT_TRUE(closed());

  // The game's Ctrl+H opens it, and closes it again.
  const qtview::GameMenu::Entry entry = ChronicleWindow::entry(game.program.record);
  EXPECT_EQ(entry.key, QKeySequence(Qt::CTRL | Qt::Key_H));
  // The same entry both opens and closes: the first call opens the window, the second closes it.
  entry.action();
  ASSERT_NE(ChronicleWindow::current(), nullptr);
  EXPECT_TRUE(ChronicleWindow::current()->isVisible());
  entry.action();
  EXPECT_TRUE(closed());
}

TEST(Chronicle, TheLogDatesEveryEventFiltersAndSearchesAndStaysAtTheFoot) {
  // Forty-eight months give a log long enough to need its scroll bar.
  Chronicled game(48);
  ChronicleWindow& window = game.open();
  // The log tab is made current and events are processed, so the log is laid out and its scroll
  // bar has a real range.
  window.tabs()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  const auto& events = game.program.record.events();
  // Each line reads as the year and month, a full-width space, then describe(), one line per event
  // in record order.
  const QStringList lines = window.log()->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), static_cast<int>(events.size()));
  EXPECT_EQ(lines.front(),
            QString("%1年%2月　").arg(events.front().date.year).arg(events.front().date.month) +
                QString::fromStdString(events.front().describe()));
  EXPECT_TRUE(window.log()->isReadOnly());
  EXPECT_TRUE(window.log()->textInteractionFlags() & Qt::TextSelectableByMouse);

  // Newest at the foot, and kept there as the record grows.
  QScrollBar* bar = window.log()->verticalScrollBar();
  // A positive maximum makes sure the foot checks below mean something; with nothing to scroll,
  // value and maximum would both be 0.
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  game.play(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->value(), bar->maximum());
  // Scrolled up to read, it stays where the player put it.
  bar->setValue(0);
  // Once the bar is moved off the foot, new events leave it at 0.
  game.play(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->value(), 0);

  window.ownOnly()->setChecked(true);
  int own = 0;
  // concerns() returns a bool that is added as 0 or 1. Requiring at least one event keeps the
  // filter check from passing on an empty log.
  for (const auto& e : events) own += e.concerns(25);
  ASSERT_GT(own, 0);
  EXPECT_EQ(window.log()->document()->blockCount(), own);
  // The own-nation filter is cleared first, so the search count is taken over all events.
  window.ownOnly()->setChecked(false);
  window.search()->setText("落城");
  int fell = 0;
  for (const auto& e : events) fell += e.describe().find("落城") != std::string::npos;
  ASSERT_GT(fell, 0);
  EXPECT_EQ(window.log()->document()->blockCount(), fell);
  for (const QString& line : window.log()->toPlainText().split('\n'))
    EXPECT_TRUE(line.contains("落城")) << line.toStdString();
}

TEST(Chronicle, ThePowerMapNamesEveryTerritoryAndItsRulerAndTheLegendHighlights) {
  Chronicled game(12);
  ChronicleWindow& window = game.open();
  qtview::PowerMap& map = *window.powerMap();
  const auto& rulers = *game.program.record.rulers();
  // Territories 0 to 34 are each checked at their own centre.
  for (int i = 0; i < 35; ++i) {
    SCOPED_TRACE(i);
    const QPoint at = onTheMap(map, i);
    EXPECT_EQ(map.territoryAt(at), i);
    // A synthetic move with no buttons down is sent straight to the map. The label should then
    // read the territory, a full-width space, its ruler, and a mark only when the ruler is nation
    // 25.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), map.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&map, &move);
    EXPECT_EQ(window.mapText()->text().toStdString(),
              std::string(world::kTerritoryStart[i].name) + "　" +
                  world::kNationStart[rulers[i]].name + (rulers[i] == 25 ? "（あなたの国）" : ""));
  }
  // A point near the bottom right of the drawn area lies inside it but over no territory, which
  // gives -1.
  EXPECT_EQ(map.territoryAt(QPointF(map.mapArea().right() - 30, map.mapArea().bottom() - 120)), -1);

  // The legend: the nations still ruling land, most territories first.
  std::array<int, 26> held{};
  // held has one count per nation, 0 to 25. A nation with a count of 0 rules nothing and must not
  // be listed.
  for (int ruler : rulers) ++held[ruler];
  QListWidget& legend = *window.mapLegend();
  int ruling = 0;
  for (int h : held) ruling += h > 0;
  ASSERT_EQ(legend.count(), ruling);
  // Each item carries its nation in Qt::UserRole. The counts must not rise down the list; tied
  // nations may come in any order.
  for (int n = 1; n < legend.count(); ++n)
    EXPECT_GE(held[legend.item(n - 1)->data(Qt::UserRole).toInt()],
              held[legend.item(n)->data(Qt::UserRole).toInt()]);
  const int first = legend.item(0)->data(Qt::UserRole).toInt();
  const QImage before = map.grab().toImage();
  // The first click changes the map and bolds the item but leaves the order as it was. The second
  // click brings the map back exactly as before.
  Q_EMIT legend.itemClicked(legend.item(0));
  const QImage highlighted = map.grab().toImage();
  EXPECT_NE(before, highlighted);
  EXPECT_TRUE(legend.item(0)->font().bold());
  ASSERT_EQ(legend.item(0)->data(Qt::UserRole).toInt(), first);
  Q_EMIT legend.itemClicked(legend.item(0));
  EXPECT_EQ(map.grab().toImage(), before);
}

TEST(Chronicle, TheChartNamesTheLineUnderThePointerAndTheLegendHidesLines) {
  Chronicled game(12);
  ChronicleWindow& window = game.open();
  window.tabs()->setCurrentIndex(1);
  qtview::TrendChart& chart = *window.chart();
  QListWidget& legend = *window.chartLegend();
  // The chart legend lists all 26 nations, even those holding no land, unlike the map legend.
  ASSERT_EQ(legend.count(), 26);
  const QImage all = chart.grab().toImage();
  // The player's line at its last month: hovering names it and its value.
  const std::size_t last = game.program.record.months().size() - 1;
  const int held = game.program.record.months().back().territories[25];
  // at() takes a month index, a value and a nation, and gives the chart point for them; describe()
  // at that point names the nation, the date and the count.
  const QPointF at = chart.at(last, held, 25);
  const auto& date = game.program.record.months().back().date;
  EXPECT_EQ(chart.describe(at),
            QString("孤高の朋友会　%1年%2月　%3領").arg(date.year).arg(date.month).arg(held));
  // Unchecking hides the line: describe() stops naming it and the picture changes. Checking it
  // again restores the same image.
  legend.item(25)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(chart.shown(25));
  EXPECT_FALSE(chart.describe(at).startsWith("孤高の朋友会"));
  EXPECT_NE(chart.grab().toImage(), all);
  legend.item(25)->setCheckState(Qt::Checked);
  EXPECT_EQ(chart.grab().toImage(), all);
}

}  // namespace
