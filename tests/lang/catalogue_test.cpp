// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue reader and its lookups: exact texts, spacing, patterns with
// names inside them, and catalogues that are broken in every way a hand or a
// tool may break them.

#include "lang/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/language.h"

namespace {

using lang::Catalogue;

constexpr const char* kSmall = R"po(# a comment
msgid ""
msgstr ""
"Language: en\n"

msgid "港 投 資"
msgstr "Port"

msgid "グラドウェン騎士団"
msgstr "Knights of Gladwen"

msgid "孤高の朋友会"
msgstr "Lone Fellowship"

msgid "キルク城"
msgstr "Kilk Castle"

#, qt-format
msgid "金%1を町より略奪しました"
msgstr "Plundered %1 gold"

#, qt-format
msgid "%1の%2が落ちた"
msgstr "%2 of %1 fell"

#, qt-format
msgid "%1年%2月"
msgstr "%2/%1"

#, qt-format
msgid "続きから　%1"
msgstr "Continue %1"

msgctxt "menu"
msgid "保存"
msgstr ""
"Sa"
"ve \"now\""
)po";

TEST(Catalogue, ExactTextsSpacingAndContinuedStrings) {
  std::vector<std::string> problems;
  const Catalogue c = Catalogue::parse(kSmall, &problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  const struct {
    const char* text;
    const char* english;
  } cases[] = {
      {"港 投 資", "Port"},
      {"港  投  資", "Port"},    // spaced out differently, the same caption
      {"港\u3000投資", "Port"},  // an ideographic blank
      {"保存", "Save \"now\""},
      {"1234", "1234"},  // numbers read as they are
      {"", ""},
      {"未知の言葉", "未知の言葉"},  // no form: the text itself
  };
  for (const auto& c2 : cases) EXPECT_EQ(c.translate(c2.text), c2.english) << c2.text;
  EXPECT_FALSE(c.has("未知の言葉"));
  EXPECT_TRUE(c.has("1234"));
}

TEST(Catalogue, PatternsTranslateTheNamesInsideThem) {
  const Catalogue c = Catalogue::parse(kSmall);
  const struct {
    const char* text;
    const char* english;
  } cases[] = {
      {"金1234を町より略奪しました", "Plundered 1234 gold"},
      {"1231年3月", "3/1231"},
      {"グラドウェン騎士団のキルク城が落ちた", "Kilk Castle of Knights of Gladwen fell"},
      // The name holds the pattern's own "の": the cut that reads wholly wins.
      {"孤高の朋友会のキルク城が落ちた", "Kilk Castle of Lone Fellowship fell"},
      // A pattern inside a pattern.
      {"続きから　1231年3月", "Continue 3/1231"},
  };
  for (const auto& c2 : cases) EXPECT_EQ(c.translate(c2.text), c2.english) << c2.text;
  // A name the catalogue lacks stays as it is, and the text has no whole form.
  EXPECT_EQ(c.translate("金を町より略奪しました"), "金を町より略奪しました");  // an empty slot
  EXPECT_EQ(c.translate("謎の国のキルク城が落ちた"), "Kilk Castle of 謎の国 fell");
  EXPECT_FALSE(c.has("謎の国のキルク城が落ちた"));
}

TEST(Catalogue, BrokenEntriesAreLeftOutAndNamed) {
  const struct {
    const char* po;
    const char* problem;  // empty: read without complaint
  } cases[] = {
      {"msgid \"城\nmsgstr \"Castle\"\n", "line 1: a broken string"},
      {"msgid \"城\"\nmsgstr \"Castle\\q\"\n", "line 2: a broken string"},
      {"msgid \"城\"\nmsgstr Castle\n", "line 2: a broken string"},
      {"msgid \"城\"\nmsgfoo \"Castle\"\n", "line 2: an unknown keyword: msgfoo"},
      {"\"城\"\nmsgid \"城\"\nmsgstr \"Castle\"\n", "line 1: a string outside any entry"},
      {"msgid \"%1城\"\nmsgstr \"%2 castle\"\n",
       "line 1: the translation names a slot the text lacks: %2"},
      {"msgid \"%1%2城\"\nmsgstr \"%1 %2\"\n", "line 1: two slots with nothing between them"},
      {"msgid \"城\"\nmsgstr \"Castle\"\nmsgid \"城\"\nmsgstr \"Fort\"\n",
       "line 3: a second entry for \"城\""},
      {"#, fuzzy\nmsgid \"城\"\nmsgstr \"Castle\"\n", ""},
      {"msgid \"城\"\nmsgstr \"\"\n", ""},
      {"msgid \"城\"\nmsgid_plural \"城々\"\nmsgstr[0] \"Castle\"\nmsgstr[1] \"Castles\"\n", ""},
      {"msgid \"城", "line 1: a broken string"},
      {"", ""},
      {"\xff\xfe\x00garbage", "line 1: an unknown keyword: \xff\xfe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.po);
    std::vector<std::string> problems;
    const Catalogue catalogue = Catalogue::parse(c.po, &problems);
    if (*c.problem) {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems[0], c.problem);
    } else {
      EXPECT_TRUE(problems.empty());
    }
    // What is broken or unfinished gives no form; the first of two stays.
    const std::string castle = catalogue.translate("城");
    EXPECT_TRUE(castle == "城" || castle == "Castle") << castle;
  }
  // A good entry after a broken one is still read.
  const Catalogue after =
      Catalogue::parse("msgid \"城\"\nmsgstr \"Cas\ntle\"\n\nmsgid \"港\"\nmsgstr \"Port\"\n");
  EXPECT_EQ(after.translate("城"), "城");
  EXPECT_EQ(after.translate("港"), "Port");
}

TEST(Catalogue, TellsJapaneseCharacters) {
  for (const char* text : {"あ", "ア", "城", "･", "・", "（", "　", "ー", "Ｐ"})
    EXPECT_TRUE(lang::japanese(text)) << text;
  for (const char* text : {"", "Castle 1234", "…", "é", "\xff\xfe", "\xe3\x81"})
    EXPECT_FALSE(lang::japanese(text)) << text;
}

TEST(Language, ChosenByTheEnvironment) {
  using lang::Language;
  const struct {
    const char *language, *all, *messages, *lang;
    Language expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, Language::Japanese},
      {nullptr, nullptr, nullptr, "C", Language::Japanese},
      {nullptr, nullptr, nullptr, "POSIX", Language::Japanese},
      {nullptr, nullptr, nullptr, "C.UTF-8", Language::Japanese},
      {nullptr, nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", Language::English},
      {nullptr, nullptr, nullptr, "fr_FR.UTF-8", Language::English},
      {"", "", "", "de_DE.UTF-8", Language::English},  // empty ones count as unset
      {nullptr, nullptr, "ja_JP.UTF-8", "en_US.UTF-8", Language::Japanese},
      {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", nullptr, Language::English},
      {"ja:en", "en_US.UTF-8", nullptr, nullptr, Language::Japanese},
      {"en_US:ja", nullptr, nullptr, "ja_JP.UTF-8", Language::English},
  };
  for (const auto& c : cases) {
    const auto variable = [&c](const char* name) -> const char* {
      const std::string n = name;
      return n == "LANGUAGE"      ? c.language
             : n == "LC_ALL"      ? c.all
             : n == "LC_MESSAGES" ? c.messages
             : n == "LANG"        ? c.lang
                                  : nullptr;
    };
    EXPECT_EQ(lang::languageFromEnvironment(variable), c.expected)
        << (c.language ? c.language : "-") << ' ' << (c.all ? c.all : "-") << ' '
        << (c.messages ? c.messages : "-") << ' ' << (c.lang ? c.lang : "-");
  }
  EXPECT_EQ(lang::languageNamed("ja"), Language::Japanese);
  EXPECT_EQ(lang::languageNamed("en"), Language::English);
  EXPECT_EQ(lang::languageNamed("fr"), std::nullopt);
  EXPECT_EQ(lang::translate("港 投 資", Language::Japanese), "港 投 資");
  EXPECT_EQ(lang::translate("港 投 資", Language::English), "Port");
}

// Why a file is refused, which the loader says in English, reads in Japanese.
TEST(Language, ARefusedSaveTellsItsReasonInJapanese) {
  const struct {
    const char *reason, *japanese;
  } cases[] = {
      {"not a saved game of 群星の年代記", "群星の年代記の保存ではありません"},
      {"truncated: its last line is cut off", "途中で切れています：最後の行が欠けています"},
      {"saved by a newer version of the game (format 3; this one reads up to 1)",
       "新しい版のゲームで保存されています（形式3。この版が読めるのは形式1まで）"},
      {"line 12: not UTF-8 text", "12行目：UTF-8の文字ではありません"},
      {"line 7: clock out of range: 99999999999",
       "7行目が正しくありません（clock out of range: 99999999999）"},
      {"cannot be read", "読み取れません"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lang::translate(c.reason, lang::Language::Japanese), c.japanese);
    EXPECT_FALSE(lang::japanese(lang::translate(c.reason, lang::Language::English))) << c.reason;
  }
}

}  // namespace
