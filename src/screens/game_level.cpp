// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/game_level.h"

#include <stdexcept>

#include "ui/desktop.h"

// Registers with the desktop's saved parts for as long as it lives; the destructor unregisters it.
GameLevel::GameLevel(ui::Desktop& desktop) : desktop_(desktop) { desktop_.addSavePart(this); }

GameLevel::~GameLevel() { desktop_.removeSavePart(this); }

std::vector<std::string> GameLevel::saveLines() const {
  return {std::string("level ") + rules().key};
}

// Checks the lines before touching the level: no line means Normal, while two or more lines or an
// unknown name throw, and only the returned function stores the level.
std::function<void()> GameLevel::readLines(const std::vector<std::string>& lines) const {
  world::Level level = world::Level::Normal;
  if (lines.size() > 1) throw std::runtime_error("more than one level");
  if (lines.size() == 1) {
    const std::string& line = lines[0];
    const std::optional<world::Level> named =
        line.starts_with("level ") ? world::levelNamed(std::string_view(line).substr(6))
                                   : std::nullopt;
    if (!named) throw std::runtime_error("not a level of the game: " + line);
    level = *named;
  }
  // The const_cast lets the deferred function write level_ even though this method is const.
  auto* self = const_cast<GameLevel*>(this);
  return [self, level] { self->level_ = level; };
}
