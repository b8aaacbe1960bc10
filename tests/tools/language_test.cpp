// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's `language`: a game read in English is the same game as in
// Japanese, number for number, and every text the player meets has an
// English form.

#include "lang/language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drive/script.h"
#include "lang/catalogue.h"
#include "screens/program.h"
#include "support/random_player.h"
#include "support/recorded_program.h"

namespace {

// A driver on its own program, answering in one language.
struct Reader {
  explicit Reader(const char* language) : script(program, out, err) {
    ask(std::string("language ") + language);
  }
  std::string ask(const std::string& line) {
    out.str("");
    EXPECT_TRUE(script.line(line)) << line << ": " << err.str();
    return out.str();
  }
  RecordedProgram program;
  std::ostringstream out, err;
  drive::Script script;
};

// The numbers of a text, in the order of their values: a translation may put
// them in another order ("1231年3月" reads "3/1231").
std::vector<std::string> numbers(const std::string& text) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    found.push_back(text.substr(i, end - i));
    i = end;
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Compares what both read of every shown widget, its tooltip and the newest
// lines of the record; a text left in Japanese is kept in `missing`.
void compare(Reader& ja, Reader& en, std::set<std::string>& missing) {
  const auto both = [&](const std::string& line) {
    const std::string japanese = ja.ask(line), english = en.ask(line);
    EXPECT_EQ(numbers(japanese), numbers(english)) << line << ": " << japanese << " / " << english;
    if (lang::japanese(english)) missing.insert(japanese);
  };
  for (ui::Screen* screen : ja.program.loadedScreens()) {
    if (!screen->visible()) continue;
    for (ui::Widget* widget : screen->widgets()) {
      if (!ui::captionOf(*widget) || !widget->visible()) continue;
      const std::string name = screen->name() + " " + widget->fullName();
      both("get " + name);
      if (widget->kind() == ui::Kind::Button) both("tooltip " + name);
    }
  }
  both("messages 3");
}

TEST(Language, SeededGamesReadTheSameInJapaneseAndEnglish) {
  std::set<std::string> missing;
  for (unsigned seed : {3u, 11u, 29u}) {
    SCOPED_TRACE(seed);
    Reader ja("ja"), en("en");
    for (Reader* reader : {&ja, &en}) {
      reader->ask("seed " + std::to_string(seed));
      reader->ask("start");
    }
    std::mt19937 pick(seed);
    for (int move = 0; move < 1000 && !ja.program.ended(); ++move) {
      const play::Move next = play::chooseMove(ja.program, pick);
      play::makeMove(ja.program, next);
      play::makeMove(en.program, next);
      if (ja.program.ended()) break;
      ASSERT_EQ(play::describe(ja.program), play::describe(en.program)) << "move " << move;
      compare(ja, en, missing);
    }
  }
  std::string list;
  for (const std::string& text : missing) list += "\n  " + text;
  EXPECT_TRUE(missing.empty()) << "texts with no English form:" << list;
}

// Every caption and tooltip a screen is designed with, on every screen.
TEST(Language, EveryDesignedTextHasAnEnglishForm) {
  RecordedProgram program;
  std::string list;
  for (ui::SlotBase* slot : program.slots()) {
    const std::unique_ptr<ui::Screen> screen = slot->build();
    for (ui::Widget* widget : screen->widgets()) {
      std::vector<std::string> texts = {ui::captionOf(*widget).value_or("")};
      if (widget->kind() == ui::Kind::Button)
        texts.push_back(static_cast<ui::Button&>(*widget).design().tooltip);
      for (const std::string& text : texts)
        if (!lang::translated(text, lang::Language::English))
          list += "\n  " + slot->name() + "." + widget->fullName() + ": " + text;
    }
    const ui::ScreenDesign& design = screen->design();
    for (const std::string& text : {design.title, design.spoken})
      if (!lang::translated(text, lang::Language::English))
        list += "\n  " + slot->name() + ": " + text;
  }
  EXPECT_TRUE(list.empty()) << "texts with no English form:" << list;
}

TEST(Language, JapaneseIsTheDefaultAndOtherCodesAreRefused) {
  RecordedProgram program;
  std::ostringstream out, err;
  drive::Script script(program, out, err);
  ASSERT_TRUE(script.line("start"));
  ASSERT_TRUE(script.line("show ma1"));
  ASSERT_TRUE(script.line("tooltip ma1 Command9"));
  ASSERT_TRUE(script.line("language en"));
  ASSERT_TRUE(script.line("tooltip ma1 Command9"));
  ASSERT_TRUE(script.line("language ja"));
  ASSERT_TRUE(script.line("tooltip ma1 Command9"));
  EXPECT_EQ(out.str(),
            "このターンは何もしません\nDoes nothing this turn\nこのターンは何もしません\n");
  EXPECT_FALSE(script.line("language fr"));
  EXPECT_EQ(script.status(), 2);
  EXPECT_EQ(err.str(), "error: unknown language: fr\n");
}

}  // namespace
