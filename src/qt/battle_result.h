// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The result of the player's battle, over the game's window for a few
// seconds of real time whatever the pace: won or lost, what became of the
// territory, and the soldiers each side lost. It reads the game's events and
// changes nothing.

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "ui/desktop.h"

namespace qtview {

class BattleResult : public ui::Watcher {
 public:
  // Shows the results over `over`, a child of it.
  BattleResult(ui::Desktop& desktop, QWidget* over);
  BattleResult(const BattleResult&) = delete;
  BattleResult& operator=(const BattleResult&) = delete;
  ~BattleResult() override;

  void told(const ui::GameEvent& event) override;
  // Keeps the result above the window's layers while it shows.
  void keepOnTop();
  // The result's label, shown while a result is.
  QLabel* label() const { return label_; }

  // How long a result stays, in milliseconds of real time.
  static constexpr int kShownMs = 3000;
  // What the result says of an attack `made` that `ended`, for the player's
  // nation `player`: three lines.
  static QString text(const ui::GameEvent& made, const ui::GameEvent& ended, int player);

 private:
  ui::Desktop& desktop_;
  QPointer<QLabel> label_;
  QTimer hide_;
  ui::GameEvent made_;
};

}  // namespace qtview
