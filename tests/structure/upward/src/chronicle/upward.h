// SPDX-License-Identifier: GPL-3.0-or-later
// A file that reaches up, for the include check to find.
#include "qt/chronicle_window.h"
#include "screens/main/main_screen.h"
