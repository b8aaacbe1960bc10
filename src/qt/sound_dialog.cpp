// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/sound_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "qt/language.h"
#include "qt/sound_player.h"

namespace qtview {

namespace {

// The one settings dialog, held by a QPointer: it turns null once the dialog, deleted on close, is
// gone, and open() then builds a new one.
QPointer<SoundDialog> theDialog;

// A slider of percents: the arrow keys move it by 5 and Page Up or Page Down by 10.
QSlider* volumeSlider(const QString& name, QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setRange(0, 100);
  slider->setSingleStep(5);
  slider->setPageStep(10);
  slider->setMinimumWidth(220);
  slider->setAccessibleName(name);
  slider->setAccessibleDescription("0 から 100 まで。左右の矢印キーで変わります");
  return slider;
}

// The slider with its value beside it.
QWidget* withValue(QSlider* slider) {
  auto* row = new QWidget(slider->parentWidget());
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* value = new QLabel(row);
  // Wide enough for "100", so the slider keeps its width as the shown value grows from 0 to 100.
  value->setMinimumWidth(value->fontMetrics().horizontalAdvance("100"));
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  value->setNum(slider->value());
  // The label follows each move of the slider, from the player or from follow().
  QObject::connect(slider, &QSlider::valueChanged, value, [value](int v) { value->setNum(v); });
  layout->addWidget(slider);
  layout->addWidget(value);
  return row;
}

}  // namespace

SoundDialog::SoundDialog(SoundPlayer& player, QWidget* parent) : QDialog(parent), player_(player) {
  setWindowTitle(readable("音の設定"));
  setAccessibleName(readable("音の設定"));
  music_ = volumeSlider(readable("音楽の音量"), this);
  effects_ = volumeSlider(readable("効果音の音量"), this);
  mute_ = new QCheckBox(readable("消音 (Ctrl+M)"), this);
  mute_->setAccessibleName(readable("消音"));

  auto* form = new QFormLayout;
  auto* musicLabel = new QLabel(readable("音楽の音量"), this);
  musicLabel->setBuddy(music_);
  auto* effectsLabel = new QLabel(readable("効果音の音量"), this);
  effectsLabel->setBuddy(effects_);
  form->addRow(musicLabel, withValue(music_));
  form->addRow(effectsLabel, withValue(effects_));
  form->addRow(mute_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText("閉じる");
  buttons->button(QDialogButtonBox::Close)->setAccessibleName("閉じる");
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // Runs before the connections below, so filling in the first values saves nothing back to the
  // player.
  follow();
  connect(music_, &QSlider::valueChanged, this, [this] { apply(); });
  connect(effects_, &QSlider::valueChanged, this, [this] { apply(); });
  connect(mute_, &QCheckBox::toggled, this, [this] { apply(); });
}

void SoundDialog::apply() {
  // While follow() sets the three widgets one by one, each change would otherwise save a mixed
  // triple, such as the new music volume with the old effects volume.
  if (following_) return;
  player_.setSettings({music_->value(), effects_->value(), mute_->isChecked()});
}

// Shows the settings as they are, without applying them again.
void SoundDialog::follow() {
  const SoundSettings& s = player_.settings();
  following_ = true;
  music_->setValue(s.music);
  effects_->setValue(s.effects);
  mute_->setChecked(s.muted);
  following_ = false;
}

// The parent counts only when the dialog is built; a dialog already open is brought up again as it
// stands.
SoundDialog* SoundDialog::open(SoundPlayer& player, QWidget* parent) {
  if (!theDialog) {
    theDialog = new SoundDialog(player, parent);
    theDialog->setAttribute(Qt::WA_DeleteOnClose);
  }
  // Refreshes on every open, so that a mute toggled by Ctrl+M while the dialog was closed shows.
  theDialog->follow();
  theDialog->show();
  theDialog->raise();
  theDialog->activateWindow();
  return theDialog;
}

SoundDialog* SoundDialog::current() { return theDialog; }

GameMenu::Entry SoundDialog::entry(SoundPlayer& player, QWidget* parent) {
  // The player is captured by reference, so it must outlive the menu entry.
  return {"音の設定…", QKeySequence(), false, [&player, parent] { open(player, parent); }};
}

GameMenu::Entry SoundDialog::muteEntry(SoundPlayer& player) {
  return {"消音", QKeySequence(Qt::CTRL | Qt::Key_M), true, [&player] {
            player.toggleMute();
            // Updates an open dialog's box; the guard in follow() keeps this from saving the
            // settings a second time.
            if (theDialog) theDialog->follow();
          }};
}

}  // namespace qtview
