// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The computer's domestic action on its territory in the command phase.

#include "turns/board.h"

namespace turns {

void domesticAction(const Board& board, int territory);

}  // namespace turns
