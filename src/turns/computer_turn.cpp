// SPDX-License-Identifier: GPL-3.0-or-later
#include "turns/computer_turn.h"

#include <string>

#include "turns/domestic_action.h"
#include "turns/military_decision.h"
#include "ui/convert.h"
#include "world/scenario.h"

namespace turns {

using ui::Val;

namespace {

void commandPhase(const Board& board, int i) {
  TerritoryEconomy& da2 = board.da2;
  // A territory whose nation cell equals the player's is handed to the player instead of to the
  // computer.
  if (Val(da2.m(i).caption()) == Val(board.mm.caption())) {
    board.playerStep(i);
  } else {
    board.Label33.setCaption(da2.n(i).caption() + "コマンドターン中･･･");
    domesticAction(board, i);
    militaryDecision(board, i);
  }
  // Runs for the player's territory as well, once playerStep returns.
  endOfStepLimits(board, i);
}

}  // namespace

void computerTurnTick(const Board& board) {
  // count2 holds the phase as text, so the phases below are told apart by string.
  board.count2.setCaption(Val(board.count2.caption()) + 1);
  const std::string phase = board.count2.caption();
  // The i >= 0 checks below skip the status line and the command phase for a negative index.
  const int i = world::territoryIndex(board.count1.caption());
  if (phase == "1") {
    if (i >= 0) board.Label33.setCaption(board.da2.n(i).caption() + "イベントターン中･･･");
  } else if (phase == "3") {
    // The count restarts at 0, so the next step begins at phase 1, and the clock goes back to
    // Timer1.
    board.count2.setCaption("0");
    board.Timer1.setEnabled(true);
    board.Timer2.setEnabled(false);
  } else if (phase == "2" && i >= 0) {
    commandPhase(board, i);
  }
}

void endOfStepLimits(const Board& board, int i) {
  TerritoryEconomy& da2 = board.da2;
  TerritoryStrength& da3 = board.da3;
  struct Limit {
    ui::Label& cell;
    double limit;
  };
  // r at 2300 becomes 2000 and adds 500 to d. d is not on the list, so up to seven corrections add
  // 3500 unchecked.
  const Limit limits[] = {{da2.r(i), 2000}, {da2.u(i), 2000}, {da2.z(i), 1500}, {da3.w(i), 300},
                          {da3.q(i), 500},  {da3.f(i), 1000}, {da3.s(i), 200}};
  for (const Limit& limit : limits)
    if (Val(limit.cell.caption()) > limit.limit) {
      limit.cell.setCaption(limit.limit);
      da3.d(i).setCaption(Val(da3.d(i).caption()) + 500);
    }
}

}  // namespace turns
