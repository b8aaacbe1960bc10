// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Saved games on the desktop: the autosave at the start of every player's
// step and when a game is closed or quit midway (the one before it kept), the
// offer to continue it on the first screen, and the player's own saves and
// loads from the game's menu, in the game's save folder. Every file is
// written atomically (ui/atomic_file.h); a file that cannot be written or read
// is told to the player and the game goes on as it was. An autosave the game
// refuses is kept aside under a name that says so, never rotated away.

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "qt/game_menu.h"
#include "qt/qt_desktop.h"
#include "ui/events.h"
#include "ui/save_game.h"
#include "ui/save_part.h"

namespace qtview {

// The player's words for why a file was refused or not written.
QString reasonText(ui::SaveError::Reason reason);

class SaveGames : public QObject, public ui::Watcher {
 public:
  // Saves go to `folder` (the game's own AppDataLocation when empty).
  SaveGames(ui::Desktop& desktop, QtDesktop& view, QString folder = {});
  ~SaveGames() override;

  // 保存… (Ctrl+S) and 読み込み… (Ctrl+O) for the game's menu.
  GameMenu::Entry saveEntry();
  GameMenu::Entry loadEntry();

  // On the first screen: a button naming the newest readable autosave's
  // nation and date ("続きから　グラドウェン騎士団　1232年 5月") that loads it,
  // by a click or Enter, and the autosaves refused on the way, each moved
  // aside and told with its reason. Modifier keys and F1 leave the offer;
  // any other key or click on the game window starts a new game, and the
  // offered game is then kept as an ordinary save named after it.
  void offerContinue();
  // The offer's button while it is shown, or null.
  QPushButton* offer() const { return offer_; }
  // The line that tells the player what happened, while it shows.
  QLabel* notice() const { return notice_; }

  QString folder() const { return folder_; }
  QString autosavePath() const;
  QString previousAutosavePath() const;

  // Writes the running game to `path` atomically: the error, or nothing when
  // it was saved.
  std::optional<ui::SaveError> write(const QString& path);
  // Replaces the running game by the one in `path`: the error, or nothing
  // when it was loaded.
  std::optional<ui::SaveError> read(const QString& path);
  // The autosave; the one before it becomes the previous autosave once the
  // new one is whole, if it loads. False when it failed (the player is told).
  bool autosave();
  // The newest autosave that can be read, with its title, if any; those
  // refused on the way are moved aside and noted for the player.
  std::optional<std::pair<QString, QString>> readableAutosave();
  // What readableAutosave moved aside, for the first screen's notice.
  const QStringList& refusedAutosaves() const { return refused_; }

  // The dialogs of the menu's entries; the game's clock waits while they are open.
  void saveByDialog();
  void loadByDialog();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The title of the game in a saved file ("title" part), for the offer.
  class TitlePart : public ui::SavePart {
   public:
    explicit TitlePart(const ui::Desktop& desktop) : desktop_(desktop) {}
    std::string partName() const override { return "title"; }
    std::vector<std::string> saveLines() const override;
    std::function<void()> readLines(const std::vector<std::string>& lines) const override;

   private:
    const ui::Desktop& desktop_;
  };

  // The autosave as the player's step starts, once the view is in line.
  void afterWake() override;
  void ending() override;
  void continueGame();
  void dropOffer();
  // A deliberate key or click instead of the offer: the offered game stays
  // as an ordinary save.
  void keepOfferedGame();
  // The title of the game in a file, or the reason it is refused.
  std::optional<QString> titleOf(const QString& path, ui::SaveError* refused = nullptr);
  // Moves a refused autosave aside; the name it was kept under.
  QString keepAside(const QString& path);
  // A name in the folder not yet taken: `base`.save, `base` (2).save, ...
  QString freeName(const QString& base) const;
  // Shows `text` where the game shows its status, for `ms` (0: until the
  // first screen's offer is answered).
  void showNotice(const QString& text, int ms);
  void placeNotice();
  void tell(const QString& title, const QString& text);
  QWidget* dialogParent() const;
  QString proposedName() const;
  bool isAutosaveName(const QString& path) const;

  ui::Desktop& desktop_;
  QtDesktop& view_;
  QString folder_;
  TitlePart titlePart_;
  QPointer<QPushButton> offer_;
  QString offered_;       // the autosave the offer loads
  QString offeredTitle_;  // and its title
  QStringList refused_;   // the notices of autosaves moved aside
  QPointer<QLabel> notice_;
  QTimer noticeTimer_;
  bool wasPlayersStep_ = false;
  bool autosaveFailed_ = false;  // told once until an autosave succeeds again
};

}  // namespace qtview
