// SPDX-License-Identifier: GPL-3.0-or-later
// The sound settings: kept across starts, in force as soon as they move, the
// dialog's controls named for screen readers, Ctrl+M on every window; and the
// player plays on unharmed whatever audio the machine has.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "qt/game_menu.h"
#include "qt/sound_dialog.h"
#include "qt/sound_player.h"
#include "support/desktop_game.h"

namespace {

using qtview::SoundPlayer;
using qtview::SoundSettings;

struct Settings {
  QTemporaryDir dir;
  QString path = dir.filePath("gunsei.conf");
};

TEST(Sound, SettingsAreKeptAcrossStartsAndReadDefensively) {
  Settings file;
  {
    SoundPlayer first(file.path);
    EXPECT_EQ(first.settings(), SoundSettings{});
    first.setSettings({25, 90, true});
  }
  SoundPlayer second(file.path);
  EXPECT_EQ(second.settings(), (SoundSettings{25, 90, true}));
  second.toggleMute();
  EXPECT_FALSE(SoundSettings::load(file.path).muted);

  // Values out of range or of no sense: the nearest sound value or the default.
  {
    QSettings raw(file.path, QSettings::IniFormat);
    raw.setValue("sound/music", 500);
    raw.setValue("sound/effects", "abc");
    raw.setValue("sound/muted", "maybe");
  }
  EXPECT_EQ(SoundSettings::load(file.path), (SoundSettings{100, SoundSettings{}.effects, false}));
  SoundPlayer third(file.path);
  third.setSettings({-4, 130, false});
  EXPECT_EQ(third.settings(), (SoundSettings{0, 100, false}));
}

TEST(Sound, VolumesFollowTheSettingsAtOnceAndTheMuteSilencesBoth) {
  Settings file;
  SoundPlayer player(file.path);
  player.setSettings({100, 100, false});
  EXPECT_FLOAT_EQ(player.musicGain(), 1.0f);
  EXPECT_FLOAT_EQ(player.effectsGain(), 1.0f);
  player.setSettings({50, 10, false});
  // Half way on the slider sounds half as loud: a fraction of the power.
  EXPECT_GT(player.musicGain(), 0.05f);
  EXPECT_LT(player.musicGain(), 0.5f);
  EXPECT_LT(player.effectsGain(), player.musicGain());
  EXPECT_EQ(SoundPlayer(file.path).settings(), (SoundSettings{50, 10, false}));
  player.toggleMute();
  EXPECT_EQ(player.musicGain(), 0.0f);
  EXPECT_EQ(player.effectsGain(), 0.0f);
  player.setSettings({0, 0, false});
  EXPECT_EQ(player.musicGain(), 0.0f);
}

TEST(Sound, TheDialogAppliesEachControlAtOnceAndNamesThem) {
  Settings file;
  SoundPlayer player(file.path);
  QWidget parent;
  qtview::SoundDialog* dialog = qtview::SoundDialog::open(player, &parent);
  ASSERT_EQ(qtview::SoundDialog::current(), dialog);
  EXPECT_EQ(dialog->musicSlider()->value(), SoundSettings{}.music);

  dialog->musicSlider()->setFocus();
  QTest::keyClick(dialog->musicSlider(), Qt::Key_Right);
  EXPECT_EQ(player.settings().music, SoundSettings{}.music + 5);
  dialog->effectsSlider()->setValue(30);
  EXPECT_EQ(player.settings().effects, 30);
  QTest::mouseClick(dialog->muteBox(), Qt::LeftButton, {},
                    QPoint(5, dialog->muteBox()->height() / 2));
  EXPECT_TRUE(player.settings().muted);
  EXPECT_EQ(SoundSettings::load(file.path), player.settings());

  // Screen readers hear each control by its name.
  const std::pair<QWidget*, QString> named[] = {{dialog->musicSlider(), "音楽の音量"},
                                                {dialog->effectsSlider(), "効果音の音量"},
                                                {dialog->muteBox(), "消音"}};
  for (const auto& [widget, name] : named) {
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(a11y, nullptr);
    EXPECT_EQ(a11y->text(QAccessible::Name), name);
  }

  // Opening it again brings up the same dialog, showing the settings as they are.
  player.toggleMute();
  EXPECT_EQ(qtview::SoundDialog::open(player, &parent), dialog);
  EXPECT_FALSE(dialog->muteBox()->isChecked());
  dialog->close();
}

TEST(Sound, CtrlMMutesOnEveryWindowOfTheGame) {
  Settings file;
  SoundPlayer player(file.path);
  qtview::GameMenu menu;
  menu.add(qtview::SoundDialog::muteEntry(player));
  DesktopGame game("9", "11");
  game.click(game.program.ma1().Command7);
  for (const char* screen : {"ma1", "ma3"}) {
    SCOPED_TRACE(screen);
    QWidget* window = game.desktop.window(screen);
    ASSERT_NE(window, nullptr);
    const bool before = player.settings().muted;
    pressKey(window, Qt::Key_M, Qt::ControlModifier);
    EXPECT_NE(player.settings().muted, before);
    // A held key toggles once.
    pressKey(window, Qt::Key_M, Qt::ControlModifier, true);
    EXPECT_NE(player.settings().muted, before);
  }
  // M alone stays the main screen's move.
  pressKey(game.desktop.window("ma3"), Qt::Key_Escape);
  const bool before = player.settings().muted;
  pressKey(game.desktop.window("ma1"), Qt::Key_M);
  EXPECT_EQ(player.settings().muted, before);
}

TEST(Sound, TheAudioOpensOnlyAfterTheFirstFrame) {
  Settings file;
  SoundPlayer player(file.path);
  QWidget window;
  window.resize(200, 100);
  player.startAfterFirstPaint(&window);
  QCoreApplication::processEvents();
  EXPECT_FALSE(player.started());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (int i = 0; i < 50 && !player.started(); ++i) QTest::qWait(100);
  EXPECT_TRUE(player.started());
}

TEST(Sound, PlaysOnUnharmedWhateverAudioTheMachineHas) {
  Settings file;
  SoundPlayer player(file.path);
  // Before the audio is opened cues and music are only remembered.
  player.play(sound::Cue::Click);
  player.music(sound::Music::Main);
  EXPECT_FALSE(player.audible());
  player.start();
  player.start();
  for (int i = 0; i < sound::kCues; ++i) player.play(static_cast<sound::Cue>(i));
  for (int i = sound::kMusic - 1; i >= 0; --i) player.music(static_cast<sound::Music>(i));
  player.music(sound::Music::Battle);
  EXPECT_EQ(player.currentMusic(), sound::Music::Battle);
  player.toggleMute();
  player.play(sound::Cue::Victory);
  player.toggleMute();
}

}  // namespace
