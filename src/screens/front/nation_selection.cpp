// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/front/nation_selection.h"

#include <string>

#include "screens/program.h"
#include "ui/convert.h"
#include "world/levels.h"
#include "world/scenario.h"

namespace {

// Command4 shows this followed by the chosen level's name; showChoice rebuilds it on every call,
// so the design-time caption lasts only until Form_Load.
constexpr const char* kLevelCaption = "難易度：";
// Heads Label5; each change the level brings follows it on a new line after a bullet.
constexpr const char* kChangesHeading = "この難易度では：";

// The small map: where it lies on the screen, and the size of a mark.
constexpr ui::Rect kSmallMap{240, 2760, 3600, 2700};
// Side of each circular mark, in the same units as kSmallMap; markAt subtracts half of it so that
// the circle is centred on the scaled point.
constexpr int kMark = 180;

// A place of the attack map, as its centre falls on the small map.
ui::Rect markAt(int i) {
  const ui::Rect map = AttackSetup::kMap;
  const ui::Rect button = AttackSetup::place(i);
  // The centre of place i is scaled from AttackSetup::kMap into the small map, multiplying before
  // the integer division so the offset is not truncated early: a centre halfway across the attack
  // map gives x = 1800, and the mark's left edge is 240 + 1800 - 90 = 1950.
  const int x = (button.left + button.width / 2 - map.left) * kSmallMap.width / map.width;
  const int y = (button.top + button.height / 2 - map.top) * kSmallMap.height / map.height;
  return {kSmallMap.left + x - kMark / 2, kSmallMap.top + y - kMark / 2, kMark, kMark};
}

// What the player's territory starts with at the level, in percent.
double atLevel(double value, int percent) {
  // At 100 percent the value passes through untouched; otherwise it is scaled and ui::Int drops
  // the fraction, so 125 at 50 percent gives 62.
  return percent == 100 ? value : ui::Int(value * percent / 100);
}

}  // namespace

NationSelection::NationSelection(Program& program)
    : ui::Screen(program, "op2",
                 {.title = "Form1", .background = ui::Color{ui::kBlack}, .spoken = "国の選択"}),
      program_(program) {
  // One hidden mark per territory, Shape1 upward, so marks_[i] is territory i; showChoice later
  // shows the ruled ones.
  for (int i = 0; i < world::kTerritories; ++i)
    marks_.push_back(std::make_unique<ui::Shape>(this, "Shape" + std::to_string(i + 1),
                                                 ui::ShapeDesign{.at = markAt(i),
                                                                 .shape = ui::ShapeKind::Circle,
                                                                 .border = {ui::kBlack},
                                                                 .borderWidth = 2,
                                                                 .filled = true,
                                                                 .fill = {0x40d0ff},
                                                                 .visible = false}));
}

// Nation 0 matches Label2's initial caption, so the first view is drawn before Timer1 first ticks.
void NationSelection::Form_Load() { showChoice(0); }

ui::LabelDesign NationSelection::number(int top, const char* caption) {
  // Heading column: it starts at 480 and ends at 1680, where numberValue's right-aligned value
  // column begins on the same row.
  return {.at = {480, top, 1200, 360},
          .caption = caption,
          .font = {ui::kGothic, 12},
          .fore = {ui::kWhite},
          .transparent = true};
}

ui::LabelDesign NationSelection::numberValue(int top, const ui::Label* heading) {
  return {.at = {1680, top, 1920, 360},
          .font = {ui::kGothic, 12, true},
          .fore = {ui::kWhite},
          .transparent = true,
          .align = ui::Align::Right,
          .heading = heading};
}

// Steps the hidden index up, wrapping 25 to 0; only Label2 changes here, and Timer1 redraws the
// rest within 100 ms.
void NationSelection::Command1_Click() {
  Label2.setCaption(ui::Val(Label2.caption()) + 1);
  if (ui::Val(Label2.caption()) == 26) Label2.setCaption(0);
}

// Steps down, wrapping 0 to 25.
void NationSelection::Command2_Click() {
  Label2.setCaption(ui::Val(Label2.caption()) - 1);
  if (ui::Val(Label2.caption()) == -1) Label2.setCaption(25);
}

void NationSelection::Command3_Click() {
  program_.ma1.show();
  // Written before the main screen's first tick, 500 ms away, reads it.
  program_.ma1().mm.setCaption(Label2.caption());
  // The level scales the stored soldiers and funds only now, on the player's territories; an index
  // that names no nation leaves them as they are.
  startAtLevel(world::nationIndex(Label2.caption()));
  // This screen closes last, after Label2 has been read.
  program_.op2.unload();
}

void NationSelection::Command4_Click() {
  // Redraws at once with the new level rather than waiting for Timer1.
  program_.level.set(world::nextLevel(program_.level.level()));
  showChoice(world::nationIndex(Label2.caption()));
}

void NationSelection::Timer1_Timer() {
  // Each 100 ms tick copies the chosen nation's name and portrait from da1 and redraws the whole
  // choice.
  const int j = ui::CInt(Label2.caption());
  Label3.setCaption(program_.da1().tt(j).caption());
  Image1.setPicture(program_.da1().t(j).picture());
  showChoice(j);
}

void NationSelection::showChoice(int nation) {
  const world::LevelRules& rules = program_.level.rules();
  Command4.setCaption(kLevelCaption + std::string(rules.name));
  std::string changes = kChangesHeading;
  for (const std::string& line : world::levelChanges(rules.level)) changes += "\n・" + line;
  Label5.setCaption(changes);

  // The totals come from kTerritoryStart, not from da2 or da3, and are scaled per territory before
  // summing, so two territories of 125 funds at 50 percent show 124, not 125.
  int territories = 0;
  double soldiers = 0, funds = 0;
  for (int i = 0; i < world::kTerritories; ++i) {
    const world::TerritoryStart& start = world::kTerritoryStart[i];
    // A nation that rules nothing hides every mark and shows zeros.
    const bool ruled = start.ruler == nation;
    marks_[i]->setVisible(ruled);
    if (!ruled) continue;
    ++territories;
    soldiers += atLevel(start.soldiers, rules.playerSoldiers);
    funds += atLevel(start.funds, rules.playerFunds);
  }
  Label7.setCaption(territories);
  Label9.setCaption(soldiers);
  Label11.setCaption(funds);
}

void NationSelection::startAtLevel(int nation) {
  const world::LevelRules& rules = program_.level.rules();
  // With both percentages at 100 nothing would change, so the loop is skipped.
  if (nation < 0 || (rules.playerSoldiers == 100 && rules.playerFunds == 100)) return;
  TerritoryEconomy& da2 = program_.da2();
  TerritoryStrength& da3 = program_.da3();
  for (int i = 0; i < world::kTerritories; ++i) {
    // Column m holds the ruler's nation index; territories held by other nations keep their
    // values.
    if (ui::Val(da2.m(i).caption()) != nation) continue;
    // Soldiers sit in da3's f column and funds in d, each scaled from its current value with
    // atLevel.
    da3.f(i).setCaption(atLevel(ui::Val(da3.f(i).caption()), rules.playerSoldiers));
    da3.d(i).setCaption(atLevel(ui::Val(da3.d(i).caption()), rules.playerFunds));
  }
}
