// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/battle_result.h"

#include "qt/fonts.h"
#include "qt/language.h"
#include "world/scenario.h"

namespace qtview {

namespace {

constexpr const char* kWon = "勝利";
constexpr const char* kLost = "敗北";
// Each of these patterns takes the territory's name in %1.
constexpr const char* kTook = "%1を奪った";
constexpr const char* kHeld = "%1を守り抜いた";
constexpr const char* kTaken = "%1を奪われた";
constexpr const char* kRepulsed = "%1を落とせなかった";
// %1 is the player's side's losses and %2 the other side's, filled in that order by text().
constexpr const char* kLosses = "失った兵士　味方 %1　敵 %2";

constexpr const char* kWonStyle =
    "QLabel { background: rgba(20, 14, 8, 215); color: #ffd040; border: 3px solid #ffd040;"
    " border-radius: 12px; padding: 14px 28px; }";
constexpr const char* kLostStyle =
    "QLabel { background: rgba(20, 14, 8, 215); color: #ff9a8a; border: 3px solid #ff6a58;"
    " border-radius: 12px; padding: 14px 28px; }";

QString placeName(int territory) {
  // A territory outside the table gives an empty name, so the line still reads, only with an empty
  // slot.
  if (territory < 0 || territory >= world::kTerritories) return QString();
  return readable(world::kTerritoryStart[territory].name);
}

// Whether the player won the attack `made` that ended as `ended` says.
bool playerWon(const ui::GameEvent& made, const ui::GameEvent& ended, int player) {
  const bool attacking = made.nation == player;
  // The attacker wins when the territory fell, and the defender wins when it held. For example, a
  // defending player (attacking false) whose territory did not fall (fell false) has won.
  return attacking == ended.fell;
}

}  // namespace

BattleResult::BattleResult(ui::Desktop& desktop, QWidget* over)
    : desktop_(desktop), label_(new QLabel(over)) {
  label_->setAlignment(Qt::AlignCenter);
  label_->setFont(fontFor({ui::kGothic, 18, true}));
  // Clicks pass through the shown result to the game window underneath.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->hide();
  hide_.setSingleShot(true);
  hide_.setInterval(kShownMs);
  QObject::connect(&hide_, &QTimer::timeout, label_, &QLabel::hide);
  desktop_.addWatcher(this);
}

BattleResult::~BattleResult() { desktop_.removeWatcher(this); }

QString BattleResult::text(const ui::GameEvent& made, const ui::GameEvent& ended, int player) {
  const bool attacking = made.nation == player;
  const bool won = playerWon(made, ended, player);
  const QString place = placeName(made.to);
  // One of four captions: took, failed to take, lost, or held, chosen by whether the player
  // attacked and whether the territory fell.
  const char* what = attacking ? (ended.fell ? kTook : kRepulsed) : (ended.fell ? kTaken : kHeld);
  // The code counts ended.lost for the attacking side and otherLost for the defending side, so the
  // two swap when the player defends.
  const int ours = attacking ? ended.lost : ended.otherLost;
  const int theirs = attacking ? ended.otherLost : ended.lost;
  return readable(won ? kWon : kLost) + "\n" + readable(what).arg(place) + "\n" +
         readable(kLosses).arg(ours).arg(theirs);
}

void BattleResult::told(const ui::GameEvent& event) {
  // The latest AttackMade is kept before any filtering. A later AttackEnded can then fall back on
  // its territory and nation.
  if (event.kind == ui::GameEvent::Kind::AttackMade) made_ = event;
  // Only attacks that concern the player, and only while the label still exists, produce a result.
  if (event.kind != ui::GameEvent::Kind::AttackEnded || !event.player || !label_) return;
  const int player = desktop_.playerNation();
  // The ended attack names its places and nations, or leaves them to the one made.
  ui::GameEvent made = made_;
  if (event.to >= 0) made.to = event.to;
  if (event.nation >= 0) made.nation = event.nation;
  const QString said = text(made, event, player);
  label_->setStyleSheet(playerWon(made, event, player) ? kWonStyle : kLostStyle);
  label_->setText(said);
  // Screen readers get the three lines as one name, joined by full-width spaces.
  label_->setAccessibleName(QString(said).replace('\n', "　"));
  label_->adjustSize();
  if (QWidget* over = label_->parentWidget())
    label_->move((over->width() - label_->width()) / 2, (over->height() - label_->height()) / 3);
  label_->show();
  label_->raise();
  // start() restarts a running timer, so a new result always stays the full kShownMs.
  hide_.start();
}

void BattleResult::keepOnTop() {
  // label_ is a QPointer, so it is null once its parent has deleted the label.
  if (label_ && label_->isVisible()) label_->raise();
}

}  // namespace qtview
