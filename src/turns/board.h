// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the computer's turns work on, handed down by the main screen whose
// turn timer runs them: the desktop (its random source), the territory
// tables, and the main screen's cells, timers and steps that the turns read
// and write, under their names there.

#include <functional>

#include "ui/desktop.h"
#include "ui/widget.h"
#include "world/levels.h"
#include "world/territory_economy.h"
#include "world/territory_strength.h"

namespace turns {

struct Board {
  ui::Desktop& desktop;
  TerritoryEconomy& da2;
  TerritoryStrength& da3;
  ui::Label& mm;       // the player's nation
  ui::Label& count1;   // the territory of the running step
  ui::Label& count2;   // the phase of Timer2
  ui::Label& Label33;  // the status line
  ui::Label& k;        // the computer's domestic action
  ui::Label& ai;       // the target of the computer's attack
  ui::Label& t;        // the soldiers the computer's attack sends
  ui::Label& Label34;  // the next battle: 2 the player defends
  ui::Label& Label35;  // the armament the computer's attack sends
  ui::Timer& Timer1;
  ui::Timer& Timer2;
  // What the level the game is played at changes.
  const world::LevelRules& level;
  // Hands territory i to the player.
  std::function<void(int i)> playerStep;
  // Opens the battle screen (an attack on the player) or the siege screen.
  std::function<void()> showBattle, showSiege;
};

}  // namespace turns
