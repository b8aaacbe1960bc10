// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The level of the game being played, chosen with the nation and kept in the
// saved game as "level easy", "level normal" or "level hard". A saved game
// without it was played at ふつう.

#include <functional>
#include <string>
#include <vector>

#include "ui/save_part.h"
#include "world/levels.h"

namespace ui {
class Desktop;
}

class GameLevel : public ui::SavePart {
 public:
  explicit GameLevel(ui::Desktop& desktop);
  GameLevel(const GameLevel&) = delete;
  GameLevel& operator=(const GameLevel&) = delete;
  ~GameLevel() override;

  world::Level level() const { return level_; }
  void set(world::Level level) { level_ = level; }
  const world::LevelRules& rules() const { return world::rulesOf(level_); }
  bool normal() const { return level_ == world::Level::Normal; }

  std::string partName() const override { return "level"; }
  std::vector<std::string> saveLines() const override;
  std::function<void()> readLines(const std::vector<std::string>& lines) const override;

 private:
  ui::Desktop& desktop_;
  world::Level level_ = world::Level::Normal;
};
