// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/territory_strength.h"

#include "ui/convert.h"
#include "world/scenario.h"

using world::territoryColumn;
using world::TerritoryStart;

// Five columns of equal width 1380, starting every 1420. The last one ends at 7060, inside the
// width of 7110. Row i is the same territory as row i on da2, because both screens build their
// columns from kTerritoryStart in the same order.
TerritoryStrength::TerritoryStrength(ui::Desktop& desktop)
    : ui::Screen(desktop, "da3", {.width = 7110, .height = 9000}),
      q(this, "q",
        territoryColumn(0, 1380, [](const TerritoryStart& row) { return ui::CStr(row.castle); })),
      w(this, "w",
        territoryColumn(1420, 1380,
                        [](const TerritoryStart& row) { return ui::CStr(row.armament); })),
      s(this, "s",
        territoryColumn(2840, 1380,
                        [](const TerritoryStart& row) { return ui::CStr(row.loyalty); })),
      d(this, "d",
        territoryColumn(4260, 1380, [](const TerritoryStart& row) { return ui::CStr(row.funds); })),
      f(this, "f", territoryColumn(5680, 1380, [](const TerritoryStart& row) {
          // As in every column here, a value lives as the text of a number, so reading or changing
          // it goes through the caption.
          return ui::CStr(row.soldiers);
        })) {}
