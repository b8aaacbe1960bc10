// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/save_games.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QAbstractProxyModel>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>

#include "qt/game_menu.h"
#include "qt/help_window.h"
#include "qt/language.h"
#include "screens/program.h"
#include "support/random_player.h"
#include "ui/atomic_file.h"
#include "ui/save_game.h"

namespace {

// Scale of the test's real clock: every step given to Desk::real is a multiple of it.
// TheSaveHoldsTheMomentAskedFor shows that 100 * kMs of real time moves the game clock by at most
// 100.
constexpr std::int64_t kMs = 1'000'000;

// Reads a whole file as bytes. A file that is missing or cannot be opened reads as an empty
// string, so a missing file and an empty one give the same result.
std::string contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// The game of nation 9 on a desktop whose real clock the test moves, saving
// into a folder of its own.
struct Desk {
  // saves is built from program and desktop, which are declared before it, so both exist when it
  // is constructed. Declaring saves above them would hand it unbuilt objects.
  explicit Desk(const QString& folder) : saves(program, desktop, folder) {}

  // Lets the real clock run until the game comes to the player's step.
  void toPlayersStep() {
    // Each pass moves the real clock by 250 * kMs and wakes the desktop so its timers can fire.
    // The cap of 4000 passes, 1,000,000 * kMs in all, stops a game that never reaches the player's
    // step from hanging.
    for (int i = 0; i < 4000 && !program.playersStep(); ++i) {
      real += 250 * kMs;
      desktop.wake();
    }
    // A failed ASSERT here returns only from this helper, not from the calling test; the failure
    // is still recorded.
    ASSERT_TRUE(program.playersStep());
  }
  // Fixes the seed to 5 and the captions of mm and count1 before ma1 is shown. Every test that
  // starts this way therefore reaches the same first player's step and writes the same autosave.
  void startOnMainScreen() {
    program.seed(5);
    program.ma1().mm.setCaption("9");
    program.ma1().count1.setCaption("11");
    program.run([this] { program.ma1.show(); });
    desktop.sync();
    toPlayersStep();
  }

  Program program;
  std::int64_t real = 0;
  // The desktop reads the real time from this lambda, which returns the field real. Tests move
  // time only by changing real and calling wake.
  qtview::QtDesktop desktop{program, [this] { return real; }};
  qtview::SaveGames saves;
};

class SaveGames : public ::testing::Test {
 protected:
  QTemporaryDir folder;
};

// The first player's step has already written an autosave. It holds the title and pace parts, and
// loading it into a fresh Program gives the same description as the running game.
TEST_F(SaveGames, AutosaveAtEveryPlayersStepKeepingTheOneBefore) {
  Desk desk(folder.path());
  desk.startOnMainScreen();
  const std::string first = contents(desk.saves.autosavePath());
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.find("part title 1\nカイ武装団　1230年11月\n"), std::string::npos);
  EXPECT_NE(first.find("part pace 1\npace 1\n"), std::string::npos);
  Program loaded;
  ui::loadGame(loaded, first);
  EXPECT_TRUE(play::describe(loaded) == play::describe(desk.program));

  // Later events of the same step write nothing; the next step does.
  desk.real += 5000 * kMs;
  desk.desktop.wake();
  EXPECT_EQ(contents(desk.saves.autosavePath()), first);
  desk.program.click(desk.program.ma1().Command9);
  desk.toPlayersStep();
  // Reaching the next player's step rotates the files: the old autosave becomes the previous
  // autosave and a new one takes its name.
  EXPECT_EQ(contents(desk.saves.previousAutosavePath()), first);
  EXPECT_NE(contents(desk.saves.autosavePath()), first);
}

TEST_F(SaveGames, TheFirstScreenOffersToContinueTheNewestReadableAutosave) {
  // The autosave is written by a Desk whose scope ends before the cases. Each case therefore
  // starts from files on disk only, and saved is the state they must restore.
  std::string saved;
  {
    Desk desk(folder.path());
    desk.startOnMainScreen();
    saved = play::describe(desk.program);
  }
  struct Case {
    const char* how;
    bool damageNewest;
  };
  // There are three ways in: Enter and a click on the offer with both files good, and Enter with
  // the newest file damaged. All three must land on the same game.
  for (const Case& c : {Case{"Enter", false}, Case{"click", false}, Case{"Enter", true}}) {
    SCOPED_TRACE(std::string(c.how) + (c.damageNewest ? ", the newest damaged" : ""));
    QTemporaryDir own;
    // Both autosave names get the same copy. When the newest is damaged, the previous one restores
    // the very same state and title.
    for (const char* name : {"/autosave.save", "/autosave.previous.save"})
      QFile::copy(folder.path() + "/autosave.save", own.path() + name);
    if (c.damageNewest) {
      QFile file(own.path() + "/autosave.save");
      ASSERT_TRUE(file.open(QIODevice::Append));
      // One byte appended after the end makes the newest file one the loader refuses, as the
      // refused-autosave test below also shows.
      file.write("x");
    }
    Desk desk(own.path());
    desk.desktop.start();
    desk.saves.offerContinue();
    QPushButton* offer = desk.saves.offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->text(), "続きから　カイ武装団　1230年11月");
    EXPECT_TRUE(offer->isVisible());
    if (std::string(c.how) == "Enter") {
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(offer, &enter);
    } else {
      offer->click();
    }
    // Choosing the offer removes it and restores the saved description at the player's step, with
    // ma1 up and op1 closed.
    EXPECT_EQ(desk.saves.offer(), nullptr);
    EXPECT_TRUE(play::describe(desk.program) == saved);
    EXPECT_TRUE(desk.program.playersStep());
    EXPECT_NE(desk.desktop.window("ma1"), nullptr);
    EXPECT_EQ(desk.desktop.window("op1"), nullptr);
  }
}

TEST_F(SaveGames, ADeliberateClickOrKeyStartsANewGameAndKeepsTheOldOneAsASave) {
  std::string saved;
  {
    Desk desk(folder.path());
    desk.startOnMainScreen();
    saved = play::describe(desk.program);
  }
  // The same click or key on the same opening without an offer does the same.
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "a key" : "a click");
    QTemporaryDir own, empty;
    QFile::copy(folder.path() + "/autosave.save", own.path() + "/autosave.save");
    // offered finds the autosave copied into own. plain starts from an empty folder and so gets no
    // offer; the ASSERT below checks this for each.
    Desk offered(own.path()), plain(empty.path());
    for (Desk* desk : {&offered, &plain}) {
      desk->program.seed(1);
      desk->desktop.start();
      desk->saves.offerContinue();
      ASSERT_EQ(desk->saves.offer() != nullptr, desk == &offered);
      QWidget* opening = desk->desktop.window("op1");
      ASSERT_NE(opening, nullptr);
      if (key) {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QApplication::sendEvent(opening, &space);
      } else {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(400, 300), QPointF(400, 300),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(400, 300), QPointF(400, 300),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // Press and release go to the child widget under (400, 300) if there is one, else to the
        // opening window itself.
        QApplication::sendEvent(opening->childAt(400, 300) ? opening->childAt(400, 300) : opening,
                                &press);
        QApplication::sendEvent(opening->childAt(400, 300) ? opening->childAt(400, 300) : opening,
                                &release);
      }
      EXPECT_EQ(desk->saves.offer(), nullptr);
      // ma1 is not loaded, so the input went to the opening rather than resuming the autosave.
      EXPECT_FALSE(desk->program.ma1.loaded());
    }
    // With the same seed 1 and the same input, the descriptions are equal only if the offer left
    // the new game exactly as it would be without one.
    EXPECT_TRUE(play::describe(offered.program) == play::describe(plain.program));
    // The old game is an ordinary save now, named after it, and the player is told.
    const QString kept = own.path() + "/カイ武装団　1230年11月.save";
    // The autosave is moved, not copied: its name is gone, and the file named after its title
    // loads to the state saved before.
    EXPECT_FALSE(QFile::exists(own.path() + "/autosave.save"));
    Program loaded;
    // encodeName gives the file system's bytes for the non-ASCII name, which loadGameFile takes as
    // a std::string.
    ASSERT_NO_THROW(ui::loadGameFile(loaded, QFile::encodeName(kept).toStdString()));
    EXPECT_TRUE(play::describe(loaded) == saved);
    ASSERT_NE(offered.saves.notice(), nullptr);
    EXPECT_TRUE(offered.saves.notice()->isVisible());
    EXPECT_EQ(offered.saves.notice()->text(),
              "前のゲームを「カイ武装団　1230年11月.save」として保存しました");
  }
  // Without an autosave nothing is offered.
  QTemporaryDir empty;
  // With an empty folder, offerContinue finds nothing and offer() stays null.
  Desk desk(empty.path());
  desk.desktop.start();
  desk.saves.offerContinue();
  EXPECT_EQ(desk.saves.offer(), nullptr);
}

TEST_F(SaveGames, TheOfferOutlivesModifiersAndTheHelp) {
  std::string saved;
  {
    Desk desk(folder.path());
    desk.startOnMainScreen();
    saved = play::describe(desk.program);
  }
  // The help entry is added to the menu so that F1 can open the help window during the test.
  qtview::GameMenu menu;
  menu.add(qtview::HelpWindow::entry());
  Desk desk(folder.path());
  desk.program.seed(1);
  desk.desktop.start();
  desk.saves.offerContinue();
  ASSERT_NE(desk.saves.offer(), nullptr);
  QWidget* opening = desk.desktop.window("op1");
  // Each key is pressed and released on both the opening and the offer button. None of them may
  // take the offer away, unlike the Space and the click of the previous test.
  for (Qt::Key key :
       {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_CapsLock, Qt::Key_F1}) {
    for (QWidget* target :
         {static_cast<QWidget*>(opening), static_cast<QWidget*>(desk.saves.offer())}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
      QApplication::sendEvent(target, &press);
      QApplication::sendEvent(target, &release);
    }
    ASSERT_NE(desk.saves.offer(), nullptr) << "key " << key;
  }
  // F1 opened the help; what the player does there leaves the offer too.
  qtview::HelpWindow* help = qtview::HelpWindow::current();
  ASSERT_NE(help, nullptr);
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(help, &space);
  help->close();
  ASSERT_NE(desk.saves.offer(), nullptr);
  // The opening is still loaded, so nothing moved on behind the help window, and Enter on the
  // offer still resumes the saved state.
  EXPECT_TRUE(desk.program.op1.loaded());
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(desk.saves.offer(), &enter);
  EXPECT_TRUE(play::describe(desk.program) == saved);
  EXPECT_TRUE(desk.program.playersStep());
}

TEST_F(SaveGames, ARefusedAutosaveIsKeptAsideAndToldOnTheFirstScreen) {
  std::string good;
  {
    Desk desk(folder.path());
    desk.startOnMainScreen();
    good = contents(desk.saves.autosavePath());
  }
  // Overwrites the first 13 characters, the length of "gunsei-save 1", with "gunsei-save 9"; the
  // rest of the good save is kept byte for byte.
  std::string newer = good;
  newer.replace(0, std::string("gunsei-save 1").size(), "gunsei-save 9");
  struct Case {
    std::string bytes;
    const char* reason;
  };
  // Three refused newest files, each with the reason the notice must quote: one byte too many, a
  // newer format number, and an empty file.
  for (const Case& c :
       {Case{good + "x", "途中で切れています"}, Case{newer, "新しい版のゲームで保存されています"},
        Case{"", "群星の年代記の保存ではありません"}}) {
    SCOPED_TRACE(c.reason);
    QTemporaryDir own;
    for (const char* name : {"/autosave.save", "/autosave.previous.save"}) {
      QFile file(own.path() + name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // Only the newest name gets the bad bytes. The previous name always gets the good save,
      // which is what must be offered.
      file.write(QByteArray::fromStdString(name == std::string("/autosave.save") ? c.bytes : good));
    }
    Desk desk(own.path());
    desk.desktop.start();
    desk.saves.offerContinue();
    // The previous one is offered; the refused one is kept under a name that says so.
    ASSERT_NE(desk.saves.offer(), nullptr);
    // The refused bytes are kept unchanged under autosave.refused.save instead of being deleted.
    EXPECT_EQ(contents(own.path() + "/autosave.refused.save"), c.bytes);
    EXPECT_FALSE(QFile::exists(own.path() + "/autosave.save"));
    ASSERT_NE(desk.saves.notice(), nullptr);
    EXPECT_TRUE(desk.saves.notice()->isVisible());
    EXPECT_EQ(desk.saves.notice()->text(),
              QString("自動保存「autosave.save」は読み込めません（%1）。"
                      "「autosave.refused.save」として残しました")
                  .arg(c.reason));
  }
}

TEST_F(SaveGames, TheRotationNeverPutsABadAutosaveOverAGoodOne) {
  Desk desk(folder.path());
  desk.startOnMainScreen();
  const std::string good = contents(desk.saves.autosavePath());
  // Something spoils the autosave on the disk while the game runs.
  {
    QFile file(desk.saves.autosavePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("spoilt");
  }
  // The previous autosave is made to hold the good save, while the newest file on disk holds only
  // "spoilt".
  const std::string previous = good;
  QFile::remove(desk.saves.previousAutosavePath());
  QFile::copy(desk.saves.autosavePath(), desk.saves.previousAutosavePath());
  {
    QFile file(desk.saves.previousAutosavePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(good));
  }
  desk.program.click(desk.program.ma1().Command9);
  desk.toPlayersStep();
  // At the next step, the rotation does not move the spoilt newest file over the good previous
  // one. It keeps the spoilt file as autosave.refused.save and writes a fresh autosave.
  EXPECT_EQ(contents(desk.saves.previousAutosavePath()), previous);
  EXPECT_EQ(contents(folder.path() + "/autosave.refused.save"), "spoilt");
  Program loaded;
  ui::loadGame(loaded, contents(desk.saves.autosavePath()));
  EXPECT_TRUE(play::describe(loaded) == play::describe(desk.program));
}

// Answers every message box that opens, keeping what it said.
struct MessageBoxes {
  // Polls every 5 ms because a message box runs its own event loop. The timer keeps firing inside
  // that loop, so done(0) closes the box and lets the code that opened it go on.
  MessageBoxes() {
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
          // Title and text are joined into one string so tests can check either with contains.
          told << box->windowTitle() + ": " + box->text();
          box->done(0);
        }
    });
    timer.start();
  }
  QTimer timer;
  QStringList told;
};

TEST_F(SaveGames, AFullDiskNeverLeavesAnEmptyOrPartSaveAndIsTold) {
  Desk desk(folder.path());
  desk.startOnMainScreen();
  desk.program.click(desk.program.ma1().Command9);
  desk.toPlayersStep();
  const std::string newest = contents(desk.saves.autosavePath());
  const std::string previous = contents(desk.saves.previousAutosavePath());
  // Lists only plain files in the save folder. A temporary or partial file left by a failed write
  // would show up as a difference from before.
  const auto files = [&] { return QDir(folder.path()).entryList(QDir::Files); };
  const QStringList before = files();

  MessageBoxes boxes;
  // From here on, every Write step of a file write fails with ENOSPC and all other steps succeed,
  // for two player's steps in a row.
  ui::setWriteFault([](ui::WriteStep step) { return step == ui::WriteStep::Write ? ENOSPC : 0; });
  for (int step = 0; step < 2; ++step) {
    desk.program.click(desk.program.ma1().Command9);
    desk.toPlayersStep();
    // Each failed autosave leaves both files as they were and adds no file, and the notice is
    // visible after each step.
    EXPECT_EQ(contents(desk.saves.autosavePath()), newest);
    EXPECT_EQ(contents(desk.saves.previousAutosavePath()), previous);
    EXPECT_EQ(files(), before);
    ASSERT_NE(desk.saves.notice(), nullptr);
    EXPECT_TRUE(desk.saves.notice()->isVisible());
    EXPECT_EQ(desk.saves.notice()->text(),
              "自動保存できませんでした（ディスクの空きが足りません）");
  }
  // A dialog says so once, not at every step.
  ASSERT_EQ(boxes.told.size(), 1);
  EXPECT_TRUE(boxes.told[0].contains("自動保存できませんでした")) << boxes.told[0].toStdString();
  EXPECT_TRUE(boxes.told[0].contains("ディスクの空きが足りません"));
  // Clears the injected fault so later writes, including other tests' writes, go through.
  ui::setWriteFault(nullptr);

  // The newest good save still loads; with room again the autosave goes on.
  Program loaded;
  EXPECT_NO_THROW(ui::loadGame(loaded, newest));
  desk.program.click(desk.program.ma1().Command9);
  desk.toPlayersStep();
  // With the fault gone, the next step rotates from the last good autosave, so previous now holds
  // newest.
  EXPECT_EQ(contents(desk.saves.previousAutosavePath()), newest);
  ui::loadGame(loaded, contents(desk.saves.autosavePath()));
  EXPECT_TRUE(play::describe(loaded) == play::describe(desk.program));
}

TEST_F(SaveGames, QuittingMidwaySavesAndTheGamesEndRemovesTheAutosaves) {
  {
    Desk desk(folder.path());
    desk.startOnMainScreen();
    // A caption set just before quitting must appear in the autosave, which shows the file was
    // written at quit time and not at the last player's step.
    desk.program.ma1().Label31.setCaption("quit here");
    desk.program.click(desk.program.ma1().Command11);
    ASSERT_TRUE(desk.program.ended());
  }
  const std::string quit = contents(folder.path() + "/autosave.save");
  EXPECT_NE(quit.find("caption Label31 quit here\n"), std::string::npos);
  // The file records ended 0 even though the program has now ended: it is the game as it stood
  // before quitting.
  EXPECT_NE(quit.find("ended 0\n"), std::string::npos);
  ASSERT_TRUE(QFile::exists(folder.path() + "/autosave.previous.save"));

  // The ending's last tick, or the month that finds the player with nothing.
  for (bool victory : {true, false}) {
    Desk desk(folder.path());
    desk.startOnMainScreen();
    if (victory) {
      desk.program.run([&] { desk.program.en1.show(); });
      desk.program.en1().Label2.setCaption("59");
    } else {
      // All 35 m captions of da2 are set to 0 before Command9 ends the step.
      for (int i = 0; i < 35; ++i) desk.program.da2().m(i).setCaption("0");
      desk.program.click(desk.program.ma1().Command9);
    }
    // Up to 100 wakes of 500 * kMs give the ending time to run. In both cases, both autosaves must
    // be gone once the game has ended.
    for (int i = 0; i < 100 && !desk.program.ended(); ++i) {
      desk.real += 500 * kMs;
      desk.desktop.wake();
    }
    ASSERT_TRUE(desk.program.ended());
    EXPECT_FALSE(QFile::exists(desk.saves.autosavePath())) << victory;
    EXPECT_FALSE(QFile::exists(desk.saves.previousAutosavePath())) << victory;
  }
}

TEST_F(SaveGames, AFailedWriteIsToldAndARefusedFileChangesNothing) {
  Desk desk(folder.path());
  desk.startOnMainScreen();
  // A plain file named not-a-folder makes the folder part of the save path impossible. write must
  // report an error and create no file.
  QFile blocker(folder.path() + "/not-a-folder");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // write returns an empty optional on success and the error otherwise.
  EXPECT_TRUE(desk.saves.write(folder.path() + "/not-a-folder/game.save").has_value());
  EXPECT_FALSE(QFile::exists(folder.path() + "/not-a-folder/game.save"));

  const std::string before = play::describe(desk.program);
  QFile junk(folder.path() + "/junk.save");
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // A well-formed header with check 0, which does not match the text. read reports it as Damaged,
  // and the game stays as before.
  junk.write("gunsei-save 1\ngame 0.1\nclock 5\ncheck 0\n");
  junk.close();
  std::optional<ui::SaveError> error = desk.saves.read(junk.fileName());
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(std::string(error->what()).find("check does not match"), std::string::npos)
      << error->what();
  EXPECT_EQ(error->reason(), ui::SaveError::Reason::Damaged);
  EXPECT_TRUE(play::describe(desk.program) == before);
}

TEST_F(SaveGames, ThePaceGoesWithTheGame) {
  const QString path = folder.path() + "/paced.save";
  {
    Desk desk(folder.path());
    desk.startOnMainScreen();
    desk.desktop.setPace(4);
    // The pace set on the desktop goes into the file with the game.
    ASSERT_FALSE(desk.saves.write(path).has_value());
  }
  Desk desk(folder.path());
  desk.desktop.start();
  ASSERT_FALSE(desk.saves.read(path).has_value());
  EXPECT_EQ(desk.desktop.pace(), 4);
  const std::string text = contents(path);
  // Cuts the text before its last check line, changes the pace value to 3 and signs it again with
  // saveCheck. The check is then right and only the pace value differs.
  std::string odd = text.substr(0, text.rfind("check "));
  odd.replace(odd.find("pace 4"), 6, "pace 3");
  odd += "check " + ui::saveCheck(odd) + "\n";
  // The loader refuses this file even though its check matches, and the refused load leaves the
  // desktop's pace at 4.
  EXPECT_THROW(ui::loadGame(desk.program, odd), ui::SaveError);
  EXPECT_EQ(desk.desktop.pace(), 4);
}

// Runs `answer` on the file dialog once it is open.
void onFileDialog(std::function<void(QFileDialog&)> answer) {
  // singleShot(0) queues the answer on the event loop, where it runs once the dialog's own loop
  // spins. It must therefore be queued before the call that opens the dialog. If no file dialog is
  // visible at that moment, answer is never called.
  QTimer::singleShot(0, [answer] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible())
        answer(*dialog);
  });
}

TEST_F(SaveGames, TheSaveHoldsTheMomentAskedForHoweverLongTheDialogStays) {
  Desk desk(folder.path());
  desk.startOnMainScreen();
  desk.program.click(desk.program.ma1().Command9);
  // Into the computer's steps.
  for (int i = 0; i < 6; ++i) {
    desk.real += 700 * kMs;
    desk.desktop.wake();
  }
  ASSERT_FALSE(desk.program.playersStep());
  // atTheKey is the save of this moment, taken before any dialog opens; the file written through
  // the dialog must equal it byte for byte.
  const std::string atTheKey = ui::saveGame(desk.program);
  const std::int64_t clock = desk.program.now();
  const QString path = folder.path() + "/mid.save";
  onFileDialog([&](QFileDialog& dialog) {
    // The player lingers; the clock's timer would fire meanwhile.
    desk.real += 20000 * kMs;
    desk.desktop.wake();
    // While the dialog is open the desktop's timer is stopped, so the 20000 * kMs of real time
    // moved here cannot advance the game.
    EXPECT_FALSE(desk.desktop.timer().isActive());
    dialog.selectFile(path);
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  desk.saves.saveByDialog();
  EXPECT_TRUE(contents(path) == atTheKey);
  EXPECT_EQ(desk.program.now(), clock);
  ASSERT_NE(desk.saves.notice(), nullptr);
  EXPECT_TRUE(desk.saves.notice()->isVisible());
  EXPECT_EQ(desk.saves.notice()->text(), "保存しました（mid.save）");
  // The clock takes up where it stood: the time in the dialog is not caught up.
  EXPECT_TRUE(desk.desktop.timer().isActive());
  desk.real += 100 * kMs;
  desk.desktop.wake();
  // With 100 * kMs of new real time, the game clock may reach at most clock + 100, far short of
  // the 20000 * kMs spent in the dialog.
  EXPECT_LE(desk.program.now(), clock + 100);
}

TEST_F(SaveGames, TheSaveDialogLeavesTheAutosavesAlone) {
  Desk desk(folder.path());
  desk.startOnMainScreen();
  const std::string autosave = contents(desk.saves.autosavePath());
  // mine.save is an ordinary save that the listing must show, beside the autosave it must hide.
  ASSERT_FALSE(desk.saves.write(folder.path() + "/mine.save").has_value());
  MessageBoxes boxes;
  std::vector<QString> listed;
  onFileDialog([&](QFileDialog& dialog) {
    // The files the dialog lists, once it has read the folder.
    QAbstractProxyModel* model = dialog.proxyModel();
    auto* files =
        model ? qobject_cast<QFileSystemModel*>(dialog.proxyModel()->sourceModel()) : nullptr;
    if (files) {
      // QFileSystemModel fills in the folder in the background. The answer therefore waits up to
      // 200 times 10 ms for at least two entries before reading rows.
      for (int i = 0; i < 200 && files->rowCount(files->index(folder.path())) < 2; ++i)
        QTest::qWait(10);
      // Rows are read through the proxy model, so a file the dialog filters out is absent from
      // listed.
      const QModelIndex shown = dialog.proxyModel()->mapFromSource(files->index(folder.path()));
      for (int row = 0; row < model->rowCount(shown); ++row)
        listed.push_back(model->index(row, 0, shown).data().toString());
    }
    // Typed by hand, and the dialog's own question about replacing it answered yes.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText("autosave.save");
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  desk.saves.saveByDialog();
  EXPECT_TRUE(std::find(listed.begin(), listed.end(), "mine.save") != listed.end());
  EXPECT_TRUE(std::find(listed.begin(), listed.end(), "autosave.save") == listed.end());
  // Typing the autosave name by hand is refused: the autosave keeps its bytes, and one message box
  // from the game says so.
  EXPECT_EQ(contents(desk.saves.autosavePath()), autosave);
  ASSERT_EQ(boxes.told.size(), 1);
  EXPECT_TRUE(boxes.told[0].contains("自動保存の名前には保存できません"));
}

TEST_F(SaveGames, TheSeedCorpusHoldsEveryPartTheGameWrites) {
  Desk desk(folder.path());
  // GUNSEI_SOURCE_DIR is a string-literal macro joined to the path at compile time; the corpus
  // must hold at least one .save file.
  const QDir corpus(GUNSEI_SOURCE_DIR "/tests/fuzz/save_corpus");
  const QStringList seeds = corpus.entryList({"*.save"}, QDir::Files);
  ASSERT_FALSE(seeds.isEmpty());
  // Requiring at least three registered parts keeps the loop below from passing with an empty part
  // list.
  ASSERT_GE(desk.program.saveParts().size(), 3u);
  for (const QString& seed : seeds) {
    const std::string text = contents(corpus.filePath(seed));
    // The leading newline anchors the match at the start of a line, so a part name that appears
    // only inside another line does not count.
    for (const ui::SavePart* part : desk.program.saveParts())
      EXPECT_NE(text.find("\npart " + part->partName() + " "), std::string::npos)
          << seed.toStdString() << " lacks the part " << part->partName()
          << "; write the corpus anew with make_corpus";
  }
}

TEST_F(SaveGames, TheSaveDialogProposesTheNationAndTheDate) {
  Desk desk(folder.path());
  desk.startOnMainScreen();
  QString proposed;
  // Reads the dialog's first selected file, which is the name saveByDialog proposed, then accepts
  // it so the save is written there.
  QTimer::singleShot(0, [&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible()) {
        proposed = dialog->selectedFiles().value(0);
        QMetaObject::invokeMethod(dialog, "accept");
      }
  });
  desk.saves.saveByDialog();
  // The proposal is the save folder joined with the same title string the autosave's title part
  // holds, plus .save.
  EXPECT_EQ(proposed, folder.path() + "/カイ武装団　1230年11月.save");
  EXPECT_FALSE(contents(proposed).empty());
}

}  // namespace
