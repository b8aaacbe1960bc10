// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program with its record attached as the game's composition attaches
// it: a watcher and a saved part of the program, from outside it.

#include "chronicle/record.h"
#include "screens/program.h"

struct RecordedProgram : Program {
  chronicle::Record record{*this};
};
