// SPDX-License-Identifier: GPL-3.0-or-later
// A file that reaches up, for the include check to find.
#include "screens/program.h"
#include "ui/desktop.h"
