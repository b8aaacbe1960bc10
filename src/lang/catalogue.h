// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's texts in another language: a gettext catalogue whose msgid is the
// game's own Japanese text and whose msgstr is its translation. An entry whose
// msgid holds %1 ... %9 is a pattern for captions the rules compose from
// numbers and names ("金%1を町より略奪しました"): each slot takes any text, which
// is itself translated (names inside a sentence read in the same language).

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lang {

class Catalogue {
 public:
  // Reads a catalogue. Nothing in it is trusted: an entry that cannot be read
  // (a broken quote, an unknown keyword, a fuzzy or empty translation, a
  // pattern whose translation names a slot it lacks) is left out and, when
  // `problems` is given, described there with its line.
  static Catalogue parse(std::string_view po, std::vector<std::string>* problems = nullptr);

  // The text as this catalogue reads it; the text itself when it has no form.
  std::string translate(std::string_view text) const;
  // Whether the text has a form here (every piece of it, for a pattern).
  bool has(std::string_view text) const;
  std::size_t size() const { return exact_.size() + patterns_.size(); }

 private:
  struct Pattern {
    std::vector<std::string> pieces;  // the literal texts around the slots
    std::vector<int> slots;           // the number of each slot, in order
    std::string to;
  };
  bool find(std::string_view text, int depth, std::string& out) const;
  bool match(const Pattern& pattern, std::string_view text, int depth, std::string& out) const;

  std::unordered_map<std::string, std::string> exact_;
  // The same texts with their spacing blanks taken out: "突    撃" is "突     撃".
  std::unordered_map<std::string, std::string> unspaced_;
  std::vector<Pattern> patterns_;
};

// Whether the text holds a Japanese character (kana, kanji, full-width forms
// or Japanese punctuation).
bool japanese(std::string_view text);

}  // namespace lang
