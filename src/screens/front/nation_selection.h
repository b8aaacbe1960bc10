// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The choice of the player's nation: one nation at a time, its name and
// portrait, its territories on a small map and what it starts with; up and
// down step through all 26, the level button through the levels, start opens
// the main screen.

#include <memory>
#include <vector>

#include "ui/screen.h"

class Program;

class NationSelection : public ui::Screen {
 public:
  explicit NationSelection(Program& program);

  // The title logo.
  ui::Image Image2{this, "Image2", {.at = {3720, 1320, 4500, 1200}, .picture = "op2.Image2"}};
  // Portrait of the shown nation.
  ui::Image Image1{
      this, "Image1", {.at = {4800, 2760, 2295, 2655}, .picture = "da1.t(0)", .stretch = true}};
  // Name of the shown nation.
  ui::Label Label3{this,
                   "Label3",
                   {.at = {3960, 5520, 4095, 375},
                    .caption = "グラドウェン騎士団",
                    .font = {ui::kBrush, 18},
                    .fore = {ui::kWhite},
                    .transparent = true,
                    .align = ui::Align::Center}};
  // Index of the chosen nation, 0 to 25; the name and portrait follow it on
  // the next tick of Timer1.
  ui::Label Label2{this, "Label2", {.caption = "0", .visible = false}};
  ui::Button Command1{this,
                      "Command1",
                      {.at = {7560, 3360, 495, 495},
                       .tooltip = "上へ",
                       .picture = "op2.Command1",
                       .graphical = true,
                       .keys = "Up; Right"},
                      [this] { Command1_Click(); }};
  ui::Button Command2{this,
                      "Command2",
                      {.at = {7560, 4560, 495, 495},
                       .tooltip = "下へ",
                       .picture = "op2.Command2",
                       .graphical = true,
                       .keys = "Down; Left"},
                      [this] { Command2_Click(); }};
  ui::Button Command3{this,
                      "Command3",
                      {.at = {8280, 3960, 495, 495},
                       .tooltip = "ゲームスタートへ",
                       .picture = "op2.Command3",
                       .graphical = true,
                       .isDefault = true},
                      [this] { Command3_Click(); }};
  // Redraws the name and portrait of the chosen nation.
  ui::Timer Timer1{this, "Timer1", {.interval = 100}, [this] { Timer1_Timer(); }};

  // The continent, small; Shape1 to Shape35 mark the chosen nation's
  // territories on it.
  ui::Image Image3{
      this, "Image3", {.at = {240, 2760, 3600, 2700}, .picture = "da1.Image1", .stretch = true}};
  // What the chosen nation starts with at the chosen level.
  ui::Label Label6{this, "Label6", number(5640, "領地")};
  ui::Label Label7{this, "Label7", numberValue(5640, &Label6)};
  ui::Label Label8{this, "Label8", number(6060, "兵士")};
  ui::Label Label9{this, "Label9", numberValue(6060, &Label8)};
  ui::Label Label10{this, "Label10", number(6480, "資金")};
  ui::Label Label11{this, "Label11", numberValue(6480, &Label10)};
  // The level of the game: each click chooses the next one.
  ui::Button Command4{this,
                      "Command4",
                      {.at = {4800, 6240, 2775, 495},
                       .caption = "難易度：ふつう",
                       .tooltip = "難易度を変える",
                       .font = {ui::kGothic, 12},
                       .keys = "L"},
                      [this] { Command4_Click(); }};
  // What the chosen level changes, a line a change.
  ui::Label Label5{this,
                   "Label5",
                   {.at = {4200, 6840, 7560, 1800},
                    .font = {ui::kGothic, 10.5},
                    .fore = {ui::kWhite},
                    .transparent = true}};

  // The marks of the small map, one per territory.
  const std::vector<std::unique_ptr<ui::Shape>>& marks() const { return marks_; }

  void Form_Load() override;

 private:
  static ui::LabelDesign number(int top, const char* caption);
  static ui::LabelDesign numberValue(int top, const ui::Label* heading);

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Timer1_Timer();
  // The small map, the numbers and the level as they stand.
  void showChoice(int nation);
  // The chosen level's starting soldiers and funds on the player's territories.
  void startAtLevel(int nation);

  Program& program_;
  std::vector<std::unique_ptr<ui::Shape>> marks_;
};
