// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's sound on the desktop: the cues' effects through QSoundEffect and
// the music through an audio sink fed from a looping wave, at the volumes and
// the mute of the player's settings. Nothing of audio is touched before the
// game window's first frame; without an audio device the game stays silent.

#include <QObject>
#include <QString>
#include <array>
#include <memory>

#include "sound/cues.h"

class QAudioSink;
class QSoundEffect;
class QWidget;

namespace qtview {

class MusicStream;

// The player's sound settings, kept in a settings file across starts.
struct SoundSettings {
  int music = 60;    // percent
  int effects = 80;  // percent
  bool muted = false;

  // The settings file's path; empty for the game's own place.
  static SoundSettings load(const QString& path = {});
  void save(const QString& path = {}) const;
  bool operator==(const SoundSettings&) const = default;
};

class SoundPlayer : public QObject, public sound::Cues::Listener {
 public:
  // Reads the settings from `settingsPath` (empty: the game's own place).
  explicit SoundPlayer(QString settingsPath = {});
  ~SoundPlayer() override;

  // Opens the audio once `window` has painted its first frame.
  void startAfterFirstPaint(QWidget* window);
  // Opens the audio now: the effects load and the music asked for starts.
  void start();
  bool started() const { return started_; }
  // Whether the audio is open and has a device to play on.
  bool audible() const { return audible_; }

  void play(sound::Cue cue) override;
  void music(sound::Music music) override;
  sound::Music currentMusic() const { return music_; }

  const SoundSettings& settings() const { return settings_; }
  // Puts `settings` in force at once and remembers them.
  void setSettings(const SoundSettings& settings);
  void toggleMute();

  // The volume of each, 0 to 1, as heard (the settings' percent on a
  // perceptual scale), 0 when muted.
  float musicGain() const;
  float effectsGain() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyVolumes();
  void startMusic();
  // The cue's effect, made and loading on first use; null without audio.
  QSoundEffect* effect(sound::Cue cue);

  QString settingsPath_;
  SoundSettings settings_;
  bool started_ = false;
  bool audible_ = false;
  sound::Music music_ = sound::Music::None;
  std::array<QSoundEffect*, sound::kCues> effects_{};
  std::unique_ptr<MusicStream> stream_;
  std::unique_ptr<QAudioSink> sink_;
};

}  // namespace qtview
