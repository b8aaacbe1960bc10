// SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/catalogue.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>

namespace lang {

namespace {

// How deep names inside names are looked up: a date inside a sentence inside
// a line of the record is three.
constexpr int kDeepest = 4;

std::string_view trimmed(std::string_view s) {
  // Carriage returns are trimmed too, so catalogues with CRLF line ends read the same.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A quoted string of the catalogue, its escapes read; none when it is broken.
std::optional<std::string> quoted(std::string_view s) {
  s = trimmed(s);
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  s = s.substr(1, s.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') return std::nullopt;
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return std::nullopt;
    switch (s[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// The text with its spacing blanks (ASCII and ideographic) taken out.
std::string unspaced(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    // Compares three bytes at i, the ideographic space in UTF-8, and skips past them.
    if (text.substr(i, 3) == "\u3000") {
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

// The next code point of UTF-8 text at i, moving i past it; a broken byte
// reads as itself.
char32_t next(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char first = byte(i);
  // The lead byte gives the length. 0xE3 has 14 in its top four bits, so it starts 3 bytes, and
  // 0x7f >> 3 keeps its low four bits. A sequence that is cut short or has a bad continuation byte
  // returns the lead byte alone and moves one byte on.
  const int length = first < 0x80         ? 1
                     : (first >> 5) == 6  ? 2
                     : (first >> 4) == 14 ? 3
                     : (first >> 3) == 30 ? 4
                                          : 1;
  if (length == 1 || i + length > s.size()) return byte(i++);
  char32_t c = first & (0x7f >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return byte(i++);
    c = (c << 6) | (byte(i + k) & 0x3f);
  }
  i += length;
  return c;
}

// A slot's number at s[i] == '%', or 0 when it is none.
int slotAt(std::string_view s, std::size_t i) {
  // Only %1 to %9 are slots; "%0", "%%" and a '%' at the end are plain text.
  return i + 1 < s.size() && s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9' ? s[i + 1] - '0' : 0;
}

// Whether the text holds a letter of any script: a bare number is no
// sentence for a pattern.
bool worded(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Any non-ASCII byte counts as a letter.
    return static_cast<unsigned char>(c) >= 0x80 || std::isalpha(static_cast<unsigned char>(c));
  });
}

struct Entry {
  std::string id, str;
  int line = 0;
  bool fuzzy = false, broken = false, plural = false;
};

}  // namespace

bool japanese(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next(text, i);
    // A single code point in any of these ranges is enough.
    if ((c >= 0x3000 && c <= 0x30ff) || (c >= 0x31f0 && c <= 0x31ff) ||
        (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) ||
        (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef))
      return true;
  }
  return false;
}

Catalogue Catalogue::parse(std::string_view po, std::vector<std::string>* problems) {
  Catalogue catalogue;
  // Problems are reported only when a list is given; parsing goes on after each one.
  const auto problem = [&](int line, const std::string& what) {
    if (problems) problems->push_back("line " + std::to_string(line) + ": " + what);
  };
  const auto finish = [&](Entry& e) {
    // Fuzzy, broken and empty entries are dropped, so the header entry with its empty id is never
    // stored. "%1 took %2" splits into pieces {"", " took ", ""} and slots {1, 2}. Adjacent slots
    // are refused because match could not tell where one ends.
    if (e.broken || e.fuzzy || e.id.empty() || e.str.empty()) return;
    std::vector<int> slots;
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < e.id.size(); ++i) {
      if (int slot = slotAt(e.id, i)) {
        if (!slots.empty() && pieces.back().empty())
          return problem(e.line, "two slots with nothing between them");
        slots.push_back(slot);
        pieces.emplace_back();
        ++i;
      } else {
        pieces.back() += e.id[i];
      }
    }
    // The translation may reorder slots or leave some out, but it may not use a slot the id lacks.
    for (std::size_t i = 0; i < e.str.size(); ++i)
      if (int slot = slotAt(e.str, i);
          slot && std::find(slots.begin(), slots.end(), slot) == slots.end())
        return problem(e.line,
                       "the translation names a slot the text lacks: %" + std::to_string(slot));
    if (slots.empty()) {
      // A duplicate id is refused in exact_. In unspaced_ the first entry with the same unspaced
      // form is kept.
      if (!catalogue.exact_.emplace(e.id, e.str).second)
        return problem(e.line, "a second entry for \"" + e.id + "\"");
      catalogue.unspaced_.emplace(unspaced(e.id), e.str);
      return;
    }
    catalogue.patterns_.push_back({std::move(pieces), std::move(slots), e.str});
  };

  Entry entry;
  enum class Field { None, Context, Id, Plural, Str, OtherStr } field = Field::None;
  int number = 0;
  std::size_t at = 0;
  // `<=` lets a last line with no newline be read; the numbers start from 1.
  while (at <= po.size()) {
    std::size_t end = po.find('\n', at);
    if (end == std::string_view::npos) end = po.size();
    const std::string_view line = trimmed(po.substr(at, end - at));
    at = end + 1;
    ++number;
    if (line.empty()) continue;
    // A keyword after a translation, or a comment after anything, opens the next entry.
    const bool opens = line[0] == '#' || line.starts_with("msgctxt") ||
                       (line.starts_with("msgid ") && field != Field::Context);
    // An entry is finished only once it has more than a context.
    if (opens && field != Field::None && field != Field::Context) {
      finish(entry);
      entry = {};
      field = Field::None;
    }
    if (line[0] == '#') {
      // Only a "#," flags comment counts; other comments are skipped.
      if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos)
        entry.fuzzy = true;
      continue;
    }
    // The first keyword line of the entry, used in its problem messages.
    if (entry.line == 0) entry.line = number;
    std::string_view rest = line;
    std::string* into = nullptr;
    if (line[0] == '"') {
      // Continuation strings join the field open now. Strings for a context, plural or other
      // msgstr[n] are checked but dropped, as into stays null.
      switch (field) {
        case Field::Id:
          into = &entry.id;
          break;
        case Field::Str:
          into = &entry.str;
          break;
        case Field::None:
          entry.broken = true;
          problem(number, "a string outside any entry");
          continue;
        default:
          break;
      }
    } else {
      const std::size_t blank = line.find_first_of(" \t");
      const std::string_view keyword = line.substr(0, blank);
      rest = blank == std::string_view::npos ? std::string_view() : line.substr(blank);
      if (keyword == "msgctxt") {
        field = Field::Context;
      } else if (keyword == "msgid") {
        field = Field::Id;
        into = &entry.id;
      } else if (keyword == "msgid_plural") {
        field = Field::Plural;
        entry.plural = true;
      } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
        field = Field::Str;
        into = &entry.str;
      } else if (keyword.starts_with("msgstr[")) {
        field = Field::OtherStr;
      } else {
        entry.broken = true;
        // Setting OtherStr makes the unknown keyword's continuation strings be dropped.
        field = Field::OtherStr;
        problem(number, "an unknown keyword: " + std::string(keyword));
        continue;
      }
    }
    // The keyword's own string must also be quoted correctly.
    const std::optional<std::string> text = quoted(rest);
    if (!text) {
      entry.broken = true;
      problem(number, "a broken string");
      continue;
    }
    if (into) *into += *text;
  }
  // The last entry has no following keyword to close it.
  if (field != Field::None) finish(entry);
  // The most particular pattern first: the one with the most literal text.
  const auto literal = [](const Pattern& p) {
    std::size_t n = 0;
    for (const std::string& piece : p.pieces) n += piece.size();
    return n;
  };
  // The sort is stable, so patterns with equal literal text keep their file order.
  std::stable_sort(catalogue.patterns_.begin(), catalogue.patterns_.end(),
                   [&](const Pattern& a, const Pattern& b) { return literal(a) > literal(b); });
  return catalogue;
}

bool Catalogue::match(const Pattern& pattern, std::string_view text, int depth,
                      std::string& out) const {
  // The first piece must start the text. Each slot's text is translated again through find at
  // depth + 1, and a slot that finds nothing is kept as written.
  if (!text.starts_with(pattern.pieces.front())) return false;
  // Every way of cutting the text at the pieces; the first whose slots all
  // read without Japanese wins, else the one that leaves the fewest slots in
  // Japanese.
  std::vector<std::string_view> slots(pattern.slots.size());
  std::optional<std::string> first;
  int fewest = INT_MAX;
  std::string clean;
  const auto fill = [&]() {
    std::string result;
    int japaneseParts = 0;
    for (std::size_t i = 0; i < pattern.to.size(); ++i) {
      const int slot = slotAt(pattern.to, i);
      if (!slot) {
        result += pattern.to[i];
        continue;
      }
      ++i;
      const auto k =
          std::find(pattern.slots.begin(), pattern.slots.end(), slot) - pattern.slots.begin();
      std::string part;
      if (!find(slots[k], depth + 1, part)) part = slots[k];
      japaneseParts += japanese(part);
      result += part;
    }
    return std::make_pair(result, japaneseParts);
  };
  // k is the slot being placed and `from` is where its text begins. Each slot takes at least one
  // character. For "%1 attacked %2" and "A attacked B", the first slot takes "A" and the last
  // takes "B", the rest after " attacked ".
  const auto cut = [&](auto& self, std::size_t k, std::size_t from) -> bool {
    const std::string& after = pattern.pieces[k + 1];
    const bool last = k + 1 == slots.size();
    if (last) {
      // The last piece must end the text, leaving the last slot at least one character.
      if (text.size() < from + 1 + after.size() || !text.ends_with(after)) return false;
      slots[k] = text.substr(from, text.size() - after.size() - from);
      auto [result, japaneseParts] = fill();
      if (japaneseParts == 0) {
        clean = std::move(result);
        return true;
      }
      // Ties keep the earlier cut, so the shortest first slots win among equals.
      if (japaneseParts < fewest) {
        fewest = japaneseParts;
        first = std::move(result);
      }
      return false;
    }
    for (std::size_t at = text.find(after, from + 1); at != std::string_view::npos;
         at = text.find(after, at + 1)) {
      slots[k] = text.substr(from, at - from);
      if (self(self, k + 1, at + after.size())) return true;
    }
    return false;
  };
  // Cutting begins just after the first piece.
  if (cut(cut, 0, pattern.pieces.front().size())) {
    out = std::move(clean);
    return true;
  }
  if (!first) return false;
  out = std::move(*first);
  return true;
}

bool Catalogue::find(std::string_view text, int depth, std::string& out) const {
  if (auto it = exact_.find(std::string(text)); it != exact_.end()) {
    out = it->second;
    return true;
  }
  if (auto it = unspaced_.find(unspaced(text)); it != unspaced_.end()) {
    out = it->second;
    return true;
  }
  // Patterns are tried only below kDeepest, which bounds the recursion through match, and never on
  // text with no letters.
  if (depth >= kDeepest || !worded(text)) return false;
  std::optional<std::string> partial;
  for (const Pattern& pattern : patterns_) {
    std::string result;
    if (!match(pattern, text, depth, result)) continue;
    // A result with no Japanese wins at once; otherwise the first partial result is kept, which
    // comes from the pattern with the most literal text.
    if (!japanese(result)) {
      out = std::move(result);
      return true;
    }
    if (!partial) partial = std::move(result);
  }
  if (!partial) return false;
  out = std::move(*partial);
  return true;
}

std::string Catalogue::translate(std::string_view text) const {
  std::string out;
  // Text with no entry comes back unchanged.
  return find(text, 0, out) ? out : std::string(text);
}

// Text that holds no Japanese counts as translated even with no entry.
bool Catalogue::has(std::string_view text) const { return !japanese(translate(text)); }

}  // namespace lang
