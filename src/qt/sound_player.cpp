// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/sound_player.h"

#include <QAudio>
#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QIODevice>
#include <QMediaDevices>
#include <QResource>
#include <QSettings>
#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "sound/looping_wave.h"

namespace qtview {

namespace {

QString soundPath(const char* name) { return QString(":/assets/sounds/%1.wav").arg(name); }

std::unique_ptr<QSettings> openSettings(const QString& path) {
  if (path.isEmpty()) return std::make_unique<QSettings>("gunsei", "gunsei");
  return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

float heard(int percent) {
  return static_cast<float>(QAudio::convertVolume(std::clamp(percent, 0, 100) / 100.0,
                                                  QAudio::LogarithmicVolumeScale,
                                                  QAudio::LinearVolumeScale));
}

}  // namespace

// The music's samples, without end: the sink pulls them as it plays.
class MusicStream : public QIODevice {
 public:
  MusicStream(QByteArray file, sound::LoopingWave wave)
      : file_(std::move(file)), wave_(std::move(wave)) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return (qint64{1} << 20) + QIODevice::bytesAvailable(); }
  int rate() const { return wave_.rate(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const auto count = static_cast<std::size_t>(std::max<qint64>(maxSize, 0) / 2);
    buffer_.resize(count);
    wave_.decode(buffer_.data(), count);
    std::memcpy(data, buffer_.data(), count * 2);
    return static_cast<qint64>(count * 2);
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray file_;  // the wave reads it as it plays
  sound::LoopingWave wave_;
  std::vector<std::int16_t> buffer_;
};

namespace {

// A volume as the file keeps it: a number, taken into 0 to 100, or the default.
int percent(const QSettings& settings, const char* key, int otherwise) {
  bool ok = false;
  const int value = settings.value(key).toInt(&ok);
  return ok ? std::clamp(value, 0, 100) : otherwise;
}

}  // namespace

SoundSettings SoundSettings::load(const QString& path) {
  const auto settings = openSettings(path);
  SoundSettings s;
  s.music = percent(*settings, "sound/music", s.music);
  s.effects = percent(*settings, "sound/effects", s.effects);
  s.muted = settings->value("sound/muted").toString() == "true";
  return s;
}

void SoundSettings::save(const QString& path) const {
  const auto settings = openSettings(path);
  settings->setValue("sound/music", music);
  settings->setValue("sound/effects", effects);
  settings->setValue("sound/muted", muted);
}

SoundPlayer::SoundPlayer(QString settingsPath)
    : settingsPath_(std::move(settingsPath)), settings_(SoundSettings::load(settingsPath_)) {}

SoundPlayer::~SoundPlayer() {
  if (sink_) sink_->stop();
  // An effect told as the game ends (the defeat ends it at once) sounds to
  // its end, for five seconds at most, after the window has gone.
  QElapsedTimer waited;
  waited.start();
  const auto sounding = [this] {
    return std::ranges::any_of(effects_, [](const QSoundEffect* effect) {
      return effect && (effect->isPlaying() || effect->status() == QSoundEffect::Loading);
    });
  };
  while (sounding() && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
  }
}

void SoundPlayer::startAfterFirstPaint(QWidget* window) { window->installEventFilter(this); }

bool SoundPlayer::eventFilter(QObject* watched, QEvent* event) {
  // The window paints, or flushes what its layers painted.
  if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) {
    watched->removeEventFilter(this);
    // Once the frame is on the screen.
    QTimer::singleShot(0, this, [this] { start(); });
  }
  return false;
}

void SoundPlayer::start() {
  if (started_) return;
  started_ = true;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  audible_ = !device.isNull();
  if (!audible_) return;
  // The answers to the player's clicks load now, so that the first sounds at
  // once; the rest load when first told.
  for (sound::Cue cue :
       {sound::Cue::Click, sound::Cue::Invest, sound::Cue::Conscript, sound::Cue::ClashAttack,
        sound::Cue::ClashCharge, sound::Cue::ClashSubversion, sound::Cue::ClashArmament,
        sound::Cue::CastleHit, sound::Cue::ClashRetreat})
    effect(cue);
  startMusic();
}

QSoundEffect* SoundPlayer::effect(sound::Cue cue) {
  QSoundEffect*& effect = effects_[static_cast<std::size_t>(cue)];
  if (!effect && audible_) {
    effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), this);
    effect->setSource(QUrl("qrc" + soundPath(sound::fileName(cue))));
    effect->setVolume(effectsGain());
  }
  return effect;
}

float SoundPlayer::musicGain() const { return settings_.muted ? 0 : heard(settings_.music); }

float SoundPlayer::effectsGain() const { return settings_.muted ? 0 : heard(settings_.effects); }

void SoundPlayer::play(sound::Cue cue) {
  if (!audible_ || effectsGain() <= 0) return;
  QSoundEffect* sound = effect(cue);
  // One of a kind at once: a cue of a kind still sounding adds nothing.
  if (sound->isPlaying()) return;
  sound->play();
}

void SoundPlayer::music(sound::Music music) {
  if (music == music_) return;
  music_ = music;
  if (started_) startMusic();
}

void SoundPlayer::startMusic() {
  if (sink_) sink_->stop();
  sink_.reset();
  stream_.reset();
  if (!audible_ || music_ == sound::Music::None) return;
  QResource resource(soundPath(sound::fileName(music_)));
  QByteArray file = resource.uncompressedData();
  std::optional<sound::LoopingWave> wave =
      sound::LoopingWave::read(std::span(reinterpret_cast<const std::uint8_t*>(file.constData()),
                                         static_cast<std::size_t>(file.size())));
  if (!wave) return;
  stream_ = std::make_unique<MusicStream>(std::move(file), *wave);
  QAudioFormat format;
  format.setSampleRate(stream_->rate());
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
  // A quarter of a second ahead: a new piece starts soon after it is asked for.
  sink_->setBufferSize(stream_->rate() / 2);
  applyVolumes();
  sink_->start(stream_.get());
  if (settings_.muted) sink_->suspend();
}

void SoundPlayer::applyVolumes() {
  for (QSoundEffect* effect : effects_)
    if (effect) effect->setVolume(effectsGain());
  if (!sink_) return;
  sink_->setVolume(musicGain());
  if (settings_.muted && sink_->state() == QAudio::ActiveState) sink_->suspend();
  if (!settings_.muted && sink_->state() == QAudio::SuspendedState) sink_->resume();
}

void SoundPlayer::setSettings(const SoundSettings& settings) {
  settings_ = {std::clamp(settings.music, 0, 100), std::clamp(settings.effects, 0, 100),
               settings.muted};
  settings_.save(settingsPath_);
  applyVolumes();
}

void SoundPlayer::toggleMute() {
  SoundSettings s = settings_;
  s.muted = !s.muted;
  setSettings(s);
}

}  // namespace qtview
