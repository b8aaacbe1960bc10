// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/territory_economy.h"

#include "screens/program.h"
#include "ui/convert.h"
#include "world/scenario.h"

using world::territoryColumn;
using world::TerritoryStart;

// Columns are laid left to right with gaps: names from 0, rulers from 2460, then commerce,
// agriculture and port. Rulers are written as the nation's number through CStr, so nationIndex can
// read them back.
TerritoryEconomy::TerritoryEconomy(Program& program)
    : ui::Screen(program, "da2", {.width = 6420, .height = 9000, .title = "Form1"}),
      n(this, "n",
        territoryColumn(0, 2400, [](const TerritoryStart& row) { return std::string(row.name); })),
      m(this, "m",
        territoryColumn(2460, 600, [](const TerritoryStart& row) { return ui::CStr(row.ruler); })),
      r(this, "r",
        territoryColumn(3120, 1080,
                        [](const TerritoryStart& row) { return ui::CStr(row.commerce); })),
      u(this, "u",
        territoryColumn(4260, 1080,
                        [](const TerritoryStart& row) { return ui::CStr(row.agriculture); })),
      z(this, "z",
        territoryColumn(5400, 960, [](const TerritoryStart& row) { return ui::CStr(row.port); })) {}

void tellChange(ui::Desktop& desktop, const TerritoryEconomy& da2, int i, int was) {
  // The ruler is read from the table as it stands now, so the caller must update m(i) before
  // calling.
  const int is = world::nationIndex(da2.m(i).caption());
  // An unchanged ruler tells nothing, so calling twice for one change reports it once.
  if (is == was) return;
  desktop.tell({.kind = ui::GameEvent::Kind::Change, .to = i, .nation = is, .other = was});
  // With no known earlier ruler there is no nation that could fall.
  if (was < 0) return;
  // Every row is scanned, including i. Row i now names another nation, so any other territory
  // still held by `was` keeps it alive, and Fall is only ever told after its Change.
  for (int j = 0; j < world::kTerritories; ++j)
    if (world::nationIndex(da2.m(j).caption()) == was) return;
  desktop.tell({.kind = ui::GameEvent::Kind::Fall, .nation = was});
}
