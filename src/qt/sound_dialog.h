// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sound settings: the music's volume, the effects' volume and the mute,
// each in force as soon as it moves and remembered across starts.

#include <QDialog>

#include "qt/game_menu.h"

class QCheckBox;
class QSlider;

namespace qtview {

class SoundPlayer;

class SoundDialog : public QDialog {
 public:
  SoundDialog(SoundPlayer& player, QWidget* parent);

  // Shows the one settings dialog, opening it if need be.
  static SoundDialog* open(SoundPlayer& player, QWidget* parent);
  static SoundDialog* current();
  // The game menu's entries: "音の設定…" opens the dialog; "消音" with
  // Ctrl+M on every window mutes the sound or brings it back.
  static GameMenu::Entry entry(SoundPlayer& player, QWidget* parent);
  static GameMenu::Entry muteEntry(SoundPlayer& player);

  QSlider* musicSlider() const { return music_; }
  QSlider* effectsSlider() const { return effects_; }
  QCheckBox* muteBox() const { return mute_; }

 private:
  void apply();
  void follow();

  SoundPlayer& player_;
  QSlider* music_;
  QSlider* effects_;
  QCheckBox* mute_;
  bool following_ = false;  // showing the settings, not changing them
};

}  // namespace qtview
