// SPDX-License-Identifier: GPL-3.0-or-later
// 群星の年代記: the game on the desktop.

#include <QApplication>
#include <QIcon>

#include "chronicle/record.h"
#include "qt/chronicle_window.h"
#include "qt/game_menu.h"
#include "qt/help_window.h"
#include "qt/language.h"
#include "qt/pace.h"
#include "qt/qt_desktop.h"
#include "qt/save_games.h"
#include "qt/sound_dialog.h"
#include "qt/sound_player.h"
#include "screens/program.h"
#include "sound/cues.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // No display name: Qt would add it after every window's title, where the
  // game window's title already names the game and then the pace.
  QApplication::setApplicationName("gunsei");
  qtview::speak(qtview::startLanguage());
  // The application id names the desktop entry, the metainfo and the icons.
  QGuiApplication::setDesktopFileName("io.github.gunsei.Gunsei");
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addFile(
        QString(":/assets/icons/hicolor/%1x%1/apps/io.github.gunsei.Gunsei.png").arg(size));
  QApplication::setWindowIcon(icon);
  QApplication::setQuitOnLastWindowClosed(false);  // the game decides when it ends

  Program program;
  chronicle::Record record(program);
  qtview::QtDesktop desktop(program);
  qtview::SaveGames saves(program, desktop);
  qtview::GameMenu menu;
  menu.add(qtview::HelpWindow::entry());
  menu.add(saves.saveEntry());
  menu.add(saves.loadEntry());
  menu.add(qtview::ChronicleWindow::entry(record));
  qtview::SoundPlayer sound;
  sound::Cues cues(program);
  cues.setListener(&sound);
  cues.setQuietOthers([&desktop] { return desktop.pace() == qtview::kFastest; });
  menu.add(qtview::SoundDialog::entry(sound, desktop.gameWindow()));
  menu.add(qtview::SoundDialog::muteEntry(sound));
  sound.startAfterFirstPaint(desktop.gameWindow());
  menu.add(qtview::languageEntry([&desktop] { desktop.sync(); }));
  desktop.start();
  saves.offerContinue();
  return QApplication::exec();
}
