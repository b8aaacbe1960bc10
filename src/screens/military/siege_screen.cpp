// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/military/siege_screen.h"

#include <algorithm>

#include "screens/program.h"
#include "ui/convert.h"
#include "world/scenario.h"

using ui::Int;
using ui::Val;

namespace {

// A divisor with nothing in it stands for 1: a side with no armament and no
// castle has nothing to shield it, and must not turn the ratio infinite.
double shield(double value) { return value == 0 ? 1 : value; }

}  // namespace

SiegeScreen::SiegeScreen(Program& program)
    : ui::Screen(program, "ma5",
                 {.width = 7335,
                  .height = 4200,
                  .left = 3135,
                  .top = 1830,
                  .title = "Form1",
                  .close = ui::CloseBox::Refuse,
                  .spoken = "攻城戦"}),
      program_(program) {}

ui::ImageDesign SiegeScreen::portrait(ui::Frame* frame) {
  return {.at = {135, 180, 1500, 1500}, .in = frame};
}

// Each nation label sits at the same height under its portrait frame, so the two sides differ only
// in `left`.
ui::LabelDesign SiegeScreen::nation(int left, const char* caption) {
  return {.at = {left, 2010, 2070, 285},
          .caption = caption,
          .font = {ui::kGothic, 9.75, true},
          .align = ui::Align::Center};
}

ui::LabelDesign SiegeScreen::heading(ui::Frame* frame, int top, const char* caption) {
  return {
      .at = {240, top, 1215, 300}, .caption = caption, .font = {ui::kGothic, 11.25}, .in = frame};
}

// A right-aligned bold value placed beside its heading at the same `top`, and linked to that
// heading.
ui::LabelDesign SiegeScreen::value(ui::Frame* frame, int top, const char* caption,
                                   const ui::Label* heading) {
  return {.at = {1560, top, 1575, 300},
          .caption = caption,
          .font = {ui::kGothic, 11.25, true},
          .align = ui::Align::Right,
          .in = frame,
          .heading = heading};
}

void SiegeScreen::Form_Load() {
  MainScreen& ma1 = program_.ma1();
  NationData& da1 = program_.da1();
  TerritoryEconomy& da2 = program_.da2();
  TerritoryStrength& da3 = program_.da3();
  // Both territories come from the main screen's captions; an index below 0 means the caption
  // named no territory.
  const int source = world::territoryIndex(ma1.count1.caption());
  const int target = world::territoryIndex(ma1.ai.caption());
  // Without both territories there is no siege: the first tick hands back.
  if (source < 0 || target < 0) {
    Timer1.setEnabled(true);
    return;
  }
  // Each side's nation is the ruler recorded in its territory's row of da2.
  const int a = world::nationIndex(da2.m(source).caption());
  const int b = world::nationIndex(da2.m(target).caption());
  // A side whose nation cannot be told shows no portrait and no name.
  Image1.setPicture(a < 0 ? "" : da1.t(a).picture());
  Image2.setPicture(b < 0 ? "" : da1.t(b).picture());
  // The fight runs on labels only: Label6 castle defence, Label8 and Label7 the attacking armament
  // and soldiers, Label9 and Label10 the garrison and its armament, all copied from the tables
  // now.
  Label6.setCaption(da3.q(target).caption());
  Label8.setCaption(ma1.Label35.caption());
  Label7.setCaption(ma1.t.caption());
  Label9.setCaption(da3.f(target).caption());
  Label10.setCaption(da3.w(target).caption());
  Label11.setCaption(a < 0 ? "" : std::string(da1.tt(a).caption()));
  Label12.setCaption(b < 0 ? "" : std::string(da1.tt(b).caption()));
  Label13.setCaption(da2.n(target).caption());
  // The timer starts only after every label is filled, because each tick reads its numbers from
  // them.
  Timer1.setEnabled(true);
  // The attack is reported with the soldiers sent, before the first tick has taken any losses.
  program_.tell({.kind = ui::GameEvent::Kind::AttackMade,
                 .from = source,
                 .to = target,
                 .nation = a,
                 .other = b,
                 .soldiers = ui::GameEvent::whole(Val(ma1.t.caption()))});
}

void SiegeScreen::Timer1_Timer() {
  TerritoryEconomy& da2 = program_.da2();
  TerritoryStrength& da3 = program_.da3();
  const int source = world::territoryIndex(program_.ma1().count1.caption());
  const int target = world::territoryIndex(program_.ma1().ai.caption());
  // If a territory can no longer be found, the siege closes without any AttackEnded event.
  if (source < 0 || target < 0) {
    finish();
    return;
  }

  // x1 is the attackers' loss per tick: the defending armament over the attacking armament, times
  // 10. With the defaults, 230 / 200 * 10 = 11.5.
  const double x1 = Val(Label10.caption()) / shield(Val(Label8.caption())) * 10;
  const double c = Val(ui::CStr(Val(Label10.caption()) + Val(Label6.caption())));
  // x2 is the garrison's loss per tick: the attacking armament over the defending armament plus
  // castle, times 10. With the defaults, 200 / (230 + 100) * 10 ≈ 6.06.
  const double x2 = Val(Label8.caption()) / shield(c) * 10;

  // The attackers lose first. If both sides would reach zero on the same tick, the defenders have
  // already won before the garrison's loss is applied.
  Label7.setCaption(Val(Label7.caption()) - Int(x1));
  if (Val(Label7.caption()) < 0) Label7.setCaption("0");
  if (Val(Label7.caption()) == 0) {
    // The siege is reported before the garrison row is overwritten, so that `ended` can still read
    // the old garrison.
    ended(source, target, false);
    da3.f(target).setCaption(Val(Label9.caption()));
    finish();
    return;
  }

  Label9.setCaption(Val(Label9.caption()) - Int(x2));
  if (Val(Label9.caption()) < 0) Label9.setCaption("0");
  if (Val(Label9.caption()) == 0) {
    // The old ruler is read before da2.m(target) is rewritten, so that tellChange gets the nation
    // that lost the territory.
    const int was = world::nationIndex(da2.m(target).caption());
    ended(source, target, true);
    // On a fall, the surviving attackers become the garrison, their armament becomes the
    // territory's armament, and the source's ruler takes over.
    da3.f(target).setCaption(Val(Label7.caption()));
    da3.w(target).setCaption(Val(Label8.caption()));
    da2.m(target).setCaption(Val(da2.m(source).caption()));
    tellChange(program_, da2, target, was);
    finish();
    return;
  }

  // The losses are the same on every tick: when neither side loses a soldier
  // the siege would never end, so the defenders hold and the attack fails.
  if (Int(x1) <= 0 && Int(x2) <= 0) {
    // The garrison keeps whatever soldiers it has left.
    ended(source, target, false);
    da3.f(target).setCaption(Val(Label9.caption()));
    finish();
  }
}

void SiegeScreen::ended(int source, int target, bool fell) {
  // The soldiers sent and the garrison stand as they were until the siege ends.
  const double sent = Val(program_.ma1().t.caption());
  // `sent` and `garrison` hold the starting strengths, so the losses are those numbers minus the
  // labels. The results are clamped at 0 in case a table holds less than a label.
  const double garrison = Val(program_.da3().f(target).caption());
  TerritoryEconomy& da2 = program_.da2();
  program_.tell({.kind = ui::GameEvent::Kind::AttackEnded,
                 .from = source,
                 .to = target,
                 .nation = world::nationIndex(da2.m(source).caption()),
                 .other = world::nationIndex(da2.m(target).caption()),
                 .soldiers = ui::GameEvent::whole(sent),
                 .lost = ui::GameEvent::whole(std::max(0.0, sent - Val(Label7.caption()))),
                 .otherLost = ui::GameEvent::whole(std::max(0.0, garrison - Val(Label9.caption()))),
                 .fell = fell});
}

void SiegeScreen::finish() {
  // Control goes back to the main screen's computer turn before this screen is unloaded.
  program_.ma1().handBack();
  program_.ma5.unload();
}
