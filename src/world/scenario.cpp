// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/scenario.h"

#include "ui/convert.h"

namespace world {

// Row i is territory i, and the labels of da2 and da3 follow this order. A row's ruler is an index
// into kNationStart, and every nation from 0 to 25 rules at least one row here. Two nations, 2 and
// 6, start with two territories each.
const std::array<TerritoryStart, kTerritories> kTerritoryStart{{
    // name, ruler, commerce, agriculture, port, castle, armament, loyalty, funds, soldiers
    {"グラドウェン防壁", 0, 110, 140, 0, 190, 130, 120, 1200, 130},
    {"サン・スー地域", 1, 60, 20, 0, 20, 70, 40, 1000, 60},
    {"キルク城", 2, 170, 250, 0, 180, 200, 50, 1700, 200},
    {"ウォール領", 2, 150, 120, 0, 110, 100, 20, 2000, 110},
    {"マクレー領", 3, 220, 180, 0, 90, 130, 120, 1300, 300},
    {"エドワード港", 4, 90, 30, 230, 20, 50, 100, 3200, 120},
    {"ワットス砦", 5, 30, 140, 0, 130, 180, 60, 300, 180},
    {"モール城", 6, 180, 190, 0, 110, 50, 100, 1200, 420},
    {"オックス港", 6, 130, 340, 210, 10, 60, 60, 5000, 40},
    {"リン自治領", 7, 320, 100, 0, 30, 40, 120, 2400, 220},
    {"リン教皇領", 7, 60, 110, 0, 80, 200, 120, 7000, 100},
    {"ルーヴェン城", 8, 210, 230, 190, 20, 120, 30, 1700, 190},
    {"ルーブエン街道", 9, 460, 40, 0, 10, 80, 140, 5600, 140},
    {"ミュードラン植民地", 13, 20, 430, 0, 10, 40, 20, 3300, 210},
    {"ブゥーオ市場", 11, 340, 190, 280, 20, 70, 60, 5300, 110},
    {"ドウィ城", 10, 70, 210, 190, 190, 190, 80, 1400, 320},
    {"ブゥーオ渓谷", 12, 20, 170, 0, 100, 40, 100, 600, 90},
    {"ハイランド城", 13, 210, 180, 0, 150, 250, 60, 900, 200},
    {"東ムルウ高原", 14, 0, 120, 0, 20, 200, 90, 1200, 130},
    {"アグリ城", 15, 100, 240, 0, 310, 130, 90, 2000, 340},
    {"トムロ草原", 16, 10, 90, 0, 40, 40, 80, 1000, 140},
    {"エリオット領", 17, 120, 220, 0, 100, 90, 60, 2000, 300},
    {"南ムルウ高原", 17, 30, 100, 0, 30, 30, 40, 2100, 100},
    {"ムルウ山林", 18, 10, 70, 0, 170, 100, 60, 700, 120},
    {"ヌン僧院", 18, 100, 380, 0, 80, 60, 100, 1000, 180},
    {"ファンダリア領", 19, 280, 190, 0, 60, 100, 70, 3200, 310},
    {"ジョージン領", 20, 80, 230, 0, 60, 20, 10, 6700, 120},
    {"ヴォムルドー城", 20, 140, 170, 0, 170, 170, 70, 1900, 280},
    {"南ムルウ砦", 21, 10, 80, 0, 310, 140, 130, 1100, 210},
    {"ラッツオ城", 21, 210, 120, 0, 130, 120, 110, 3200, 300},
    {"ドラーゲン塔", 25, 10, 210, 0, 510, 30, 130, 9000, 130},
    {"南ムルウ農園", 22, 20, 280, 0, 50, 100, 120, 4300, 200},
    {"マクベス領", 22, 260, 210, 0, 160, 210, 100, 1600, 130},
    {"ムルウ山頂", 23, 0, 10, 0, 180, 30, 20, 1000, 50},
    {"リンディー森林", 24, 0, 90, 0, 70, 30, 120, 900, 110},
}};

// Entry j is nation j, the number that kTerritoryStart's ruler column and nationIndex use for it.
const std::array<NationStart, kNations> kNationStart{{
    {"グラドウェン騎士団", 93}, {"サン盗賊団", 87},         {"ウォール共和国", 100},
    {"マクレー連合国", 100},    {"エドワード独立連邦", 91}, {"コウリン山賊", 100},
    {"クレイス王国", 100},      {"リン教国", 100},          {"ルーヴェン帝国", 82},
    {"カイ武装団", 94},         {"海賊キャロックス", 100},  {"ブゥーオ自治議会", 100},
    {"暗黒傭兵団", 100},        {"ハイランド国", 90},       {"青き民", 96},
    {"ゴール帝国", 100},        {"遊牧の民ジン", 100},      {"エリオット皇国", 90},
    {"ドゴール教国", 100},      {"ヒューの血族", 97},       {"ザーン国", 91},
    {"トゥーゴ国", 100},        {"カーク・レイ王国", 100},  {"ハック黒魔術教", 100},
    {"キース貴族連合", 100},    {"孤高の朋友会", 85},
}};

// Colour j belongs to nation j, in the same order as kNationStart.
const std::array<unsigned, kNations> kNationColour{
    0xe6194b, 0x3cb44b, 0xd4b000, 0x4363d8, 0xf58231, 0x911eb4, 0x00a6d6, 0xf032e6, 0x8fbf00,
    0xe57399, 0x008080, 0xb388eb, 0x9a6324, 0xb8860b, 0x800000, 0x2ec4b6, 0x808000, 0xff8c69,
    0x000075, 0x808080, 0x1b5e20, 0xff4f81, 0x5d4037, 0x0091ad, 0xa4ad2a, 0x5e35b1};

// Each label is 240 high and its top is at 240 + i * 240. Territory 0 therefore sits at 240 and
// territory 34 at 8400, so the last row ends at 8640, under the data screens' height of 9000.
std::vector<ui::LabelDesign> territoryColumn(int left, int width,
                                             std::string (*caption)(const TerritoryStart&)) {
  // One design per territory, pushed in index order, so label i of the resulting array is always
  // territory i.
  std::vector<ui::LabelDesign> designs;
  for (int i = 0; i < kTerritories; ++i)
    designs.push_back(
        {.at = {left, 240 + i * 240, width, 240}, .caption = caption(kTerritoryStart[i])});
  return designs;
}

namespace {

// CInt of the caption's value when that lands in 0..count-1, else -1. A
// value far outside the 16-bit range names nothing rather than failing.
int indexIn(double value, int count) {
  // Bounding the value before converting keeps large values from ever reaching CInt. A NaN also
  // fails here, because every comparison with it is false.
  if (!(value > -1 && value < count)) return -1;
  const int index = ui::CInt(value);
  // A value just under count passes the first test but can convert to count itself, so the
  // converted index is checked again.
  return index < count ? index : -1;
}

}  // namespace

// The caption is first read as a number with ui::Val, so a territory is named by its index written
// as text, as da2's ruler column writes nations.
int territoryIndex(std::string_view caption) { return indexIn(ui::Val(caption), kTerritories); }
int nationIndex(std::string_view caption) { return indexIn(ui::Val(caption), kNations); }
// Takes the same path as the caption overload, minus the text-to-number step, so a number and its
// caption name the same nation.
int nationIndex(double value) { return indexIn(value, kNations); }

}  // namespace world
