// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/save_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/atomic_file.h"

namespace ui {

namespace {

// The first line of every save is this prefix followed directly by the format number, so the
// trailing blank is part of what checkedBody matches.
constexpr std::string_view kMagic = "gunsei-save ";
// The last line of every save is this prefix followed by saveCheck of all the text before that
// line.
constexpr std::string_view kCheck = "check ";

// ---- Writing -------------------------------------------------------------

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t utf8Length(std::string_view s) {
  // Reads a byte as unsigned so the range tests below compare 0x80 to 0xff correctly on platforms
  // where char is signed.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  // The caller must pass a non-empty view, because byte(0) is read before any size test.
  std::size_t length;
  unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
  // ASCII is one byte. Control characters are screened by the callers through isControl, not here.
  if (lead < 0x80) return 1;
  // Leads 0xc0 and 0xc1 fall through to the rejecting branch because they could only start
  // overlong forms. For example, "é" is c3 a9, giving a length of 2.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    // After 0xe0 the second byte must be at least 0xa0, which refuses overlong three-byte forms.
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;  // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    // Narrowing the second byte after 0xf0 refuses overlong four-byte forms. Narrowing it after
    // 0xf4 keeps code points at or below U+10FFFF.
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the view counts as malformed, as does a second byte outside
  // the narrowed range.
  if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  return length;
}

// Covers C0 controls and DEL. A tab is therefore a control and is written as \x09.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// A text on one line of UTF-8: \\, \n, \r, and \xHH for any other control
// character or byte that is not part of well-formed UTF-8.
std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Controls get length 0, so they fall into the \xHH branch unless they are a line break or
    // carriage return handled just below.
    const std::size_t length = isControl(c) ? 0 : utf8Length(text.substr(i));
    // The backslash branch comes first so that every backslash in the output begins an escape that
    // unescaped can undo.
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (length == 0) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      // A whole well-formed sequence is copied at once and the index skips past it. A blank is
      // kept as is, which the reader relies on when it takes a value as the rest of its line.
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    ++i;
  }
  return out;
}

std::string colorText(const Color& color) {
  // A colour that follows the system's button face is saved as a word, and any other colour as its
  // rgb number. readProperty reads back either form.
  return color.buttonFace ? "buttonface" : std::to_string(color.rgb);
}

// A float as the shortest decimal that reads back as exactly it.
std::string floatText(float value) {
  char buffer[32];
  // to_chars with no format or precision gives the shortest round-trip form, so a queued draw
  // reads back bit for bit. 32 characters is more than any float needs.
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Collects the whole save in memory. finish must be the last call, since it moves the text out.
class Writer {
 public:
  void line(std::string_view item) {
    text_.append(item);
    text_ += '\n';
  }
  // `item widget value`, the value escaped.
  void property(std::string_view item, const Widget& widget, std::string_view value) {
    text_.append(item);
    text_ += ' ';
    text_ += widget.fullName();
    text_ += ' ';
    text_ += escaped(value);
    text_ += '\n';
  }
  void flag(std::string_view item, const Widget& widget, bool value) {
    property(item, widget, value ? "1" : "0");
  }
  std::string finish() {
    // The check covers every line written so far, from the magic line onward. That is exactly the
    // span checkedBody hashes, which runs up to the start of the check line.
    const std::string check = saveCheck(text_);
    text_.append(kCheck);
    text_ += check;
    text_ += '\n';
    return std::move(text_);
  }

 private:
  std::string text_;
};

// Writes what of the widget differs from its design.
void writeWidget(Writer& out, const Widget& widget) {
  // Widgets whose case does not set this keep true. For them a hidden widget gets a visible line.
  bool designVisible = true;
  switch (widget.kind()) {
    case Kind::Label: {
      const auto& label = static_cast<const Label&>(widget);
      const LabelDesign& design = label.design();
      if (label.caption().text() != design.caption)
        out.property("caption", widget, label.caption().text());
      if (label.foreColor() != design.fore)
        out.property("fore", widget, colorText(label.foreColor()));
      designVisible = design.visible;
      break;
    }
    case Kind::Button: {
      const auto& button = static_cast<const Button&>(widget);
      const ButtonDesign& design = button.design();
      if (button.caption() != design.caption) out.property("caption", widget, button.caption());
      if (button.picture() != design.picture) out.property("picture", widget, button.picture());
      if (button.enabled() != design.enabled) out.flag("enabled", widget, button.enabled());
      designVisible = design.visible;
      break;
    }
    case Kind::Image: {
      const auto& image = static_cast<const Image&>(widget);
      if (image.picture() != image.design().picture)
        out.property("picture", widget, image.picture());
      designVisible = image.design().visible;
      break;
    }
    case Kind::Frame: {
      const auto& frame = static_cast<const Frame&>(widget);
      if (frame.caption() != frame.design().caption)
        out.property("caption", widget, frame.caption());
      designVisible = frame.design().visible;
      break;
    }
    case Kind::Line:
      designVisible = static_cast<const Line&>(widget).design().visible;
      break;
    case Kind::Shape:
      designVisible = static_cast<const Shape&>(widget).design().visible;
      break;
    case Kind::Timer: {
      const auto& timer = static_cast<const Timer&>(widget);
      // A timer line is written every time, even when it matches the design. The form is "1 due"
      // when armed and a bare "1" or "0" otherwise.
      std::string state = timer.enabled() ? "1" : "0";
      if (timer.armed()) state += " " + std::to_string(timer.due());
      out.property("timer", widget, state);
      // Returns before the visibility test, so a timer never gets a visible line. readProperty
      // refuses one.
      return;
    }
  }
  if (widget.visible() != designVisible) out.flag("visible", widget, widget.visible());
}

// ---- Reading -------------------------------------------------------------

std::uint64_t fnv1a(std::string_view text) {
  // FNV-1a: each byte is XORed in and then multiplied, so the hash depends on both the bytes and
  // their order.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// What a file of an older format needs to read as the current one: entry N-1
// turns the lines of format N into those of format N+1. Format 1 is the first.
using Migration = void (*)(std::vector<std::string>& lines);
// Holds no entries, and the static_assert below ties its size to kSaveFormat - 1. As long as it
// compiles, only the current format exists and the migration loop in checkedBody never runs.
constexpr std::array<Migration, 0> kMigrations{};
static_assert(kMigrations.size() == kSaveFormat - 1,
              "every older format needs its migration to the next");

template <class Number>
bool parseNumber(std::string_view text, Number& value) {
  // from_chars would accept neither a leading '+' nor an empty text anyway. Returning early keeps
  // the rule explicit, so "+5" is never a number.
  if (text.empty() || text[0] == '+') return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12x" and "12 " are refused rather than read as 12.
  return error == std::errc() && end == text.data() + text.size();
}

// The file's lines between its first line and its check, read one by one
// from the text itself; every message names the line.
class Reader {
 public:
  // `body` is whole lines, each ending in a line break.
  explicit Reader(std::string_view body) : body_(body) {}

  [[noreturn]] void fail(const std::string& what) const {
    // The line just taken; the first line of the file is line 1.
    throw SaveError("line " + std::to_string(taken_ + 1) + ": " + what);
  }
  // Body lines all end in a line break, so done means every line has been taken.
  bool done() const { return at_ >= body_.size(); }
  // The next line's first word, without taking the line.
  std::string_view peek() const {
    // At the end it returns an empty view, which matches no item name. This ends every peek-driven
    // loop in Loader.
    if (done()) return {};
    std::string_view line = next();
    return line.substr(0, line.find(' '));
  }
  // The next line, which must start with `item` and a blank; returns the rest.
  std::string_view take(std::string_view item) {
    if (done()) throw SaveError("the file ends where " + std::string(item) + " was expected");
    std::string_view line = advance();
    // The blank must follow the item itself, so "captions x" does not match "caption". An item
    // alone on its line, with nothing after it, is refused.
    if (!line.starts_with(item) || line.size() <= item.size() || line[item.size()] != ' ')
      fail(std::string(item) + " expected");
    return line.substr(item.size() + 1);
  }
  // The next line as it stands.
  std::string_view raw() {
    // Used for a part's lines, which may start with any word. Only running out of lines is an
    // error here.
    if (done()) throw SaveError("the file ends inside a part");
    return advance();
  }
  // Splits off the first word of `rest`.
  std::string_view word(std::string_view& rest, const char* what) const {
    const std::size_t blank = rest.find(' ');
    std::string_view first = rest.substr(0, blank);
    // Refuses an empty word. This covers an empty rest and a rest that starts with a blank, such
    // as two blanks in a row.
    if (first.empty()) fail(std::string(what) + " missing");
    // With no blank left, the word was the last one and rest becomes empty, so a following none()
    // passes.
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return first;
  }
  void none(std::string_view rest) const {
    if (!rest.empty()) fail("more than expected: " + std::string(rest));
  }
  template <class Number>
  Number number(std::string_view text, Number low, Number high, const std::string& what) const {
    Number value{};
    if (!parseNumber(text, value)) fail(what + " is not a number: " + std::string(text));
    // Written as a negated conjunction so that a float NaN, which from_chars accepts as text,
    // fails both comparisons and is refused.
    if (!(value >= low && value <= high)) fail(what + " out of range: " + std::string(text));
    return value;
  }
  bool flag(std::string_view text, const char* what) const {
    if (text == "0") return false;
    if (text == "1") return true;
    // fail never returns, so no value is needed after it.
    fail(std::string(what) + " must be 0 or 1: " + std::string(text));
  }
  std::string unescaped(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\\') {
        out += text[i];
        continue;
      }
      // A backslash at the very end has '\0' as its next character and so lands in the bad-escape
      // branch.
      const char next = i + 1 < text.size() ? text[i + 1] : '\0';
      if (next == '\\' || next == 'n' || next == 'r') {
        out += next == '\\' ? '\\' : next == 'n' ? '\n' : '\r';
        ++i;
      } else if (std::uint8_t byte = 0;
                 next == 'x' && i + 3 < text.size() &&
                 std::from_chars(text.data() + i + 2, text.data() + i + 4, byte, 16).ptr ==
                     text.data() + i + 4) {
        out += static_cast<char>(byte);
        i += 3;
      } else {
        fail("a bad escape in " + std::string(text));
      }
    }
    return out;
  }

 private:
  // body_ is made only of lines ending in a break, so find never returns npos here.
  std::string_view next() const { return body_.substr(at_, body_.find('\n', at_) - at_); }
  std::string_view advance() {
    std::string_view line = next();
    // The + 1 steps over the line break.
    at_ += line.size() + 1;
    ++taken_;
    return line;
  }

  std::string_view body_;
  std::size_t at_ = 0;     // where the next line starts
  std::size_t taken_ = 0;  // lines taken
};

// Checks the whole text before any of it is kept: its size, its first line,
// its format, its check, and that its lines are few and short enough and
// UTF-8 text. Returns its lines between the first and the check, each ending
// in a line break; those of an older format are migrated into `migrated`.
std::string_view checkedBody(std::string_view text, std::string& migrated) {
  using Reason = SaveError::Reason;
  // The size is tested before any scanning, so an oversized text costs no more work.
  if (text.size() > kSaveLimit)
    throw SaveError("too large for a saved game (" + std::to_string(text.size()) +
                        " bytes, at most " + std::to_string(kSaveLimit) + ")",
                    Reason::TooLarge);
  const std::size_t firstEnd = text.find('\n');
  std::string_view first = text.substr(0, firstEnd);
  int format = 0;
  // A file whose first line lacks the prefix, has a malformed number or has a format below 1 is
  // reported as not a save at all, before its newer format or its check is looked at.
  if (!first.starts_with(kMagic) || !parseNumber(first.substr(kMagic.size()), format) || format < 1)
    throw SaveError("not a saved game of 群星の年代記", Reason::NotASave);
  if (format > kSaveFormat)
    throw SaveError("saved by a newer version of the game (format " + std::to_string(format) +
                        "; this one reads up to " + std::to_string(kSaveFormat) + ")",
                    Reason::Newer);
  // Only a text ending in a line break can have a complete check line.
  if (text.empty() || text.back() != '\n')
    throw SaveError("truncated: its last line is cut off", Reason::Truncated);
  // Searching backward from size - 2 skips the final break. If no earlier break exists, npos + 1
  // wraps to 0, and lastStart being 0 means the text has only one line.
  const std::size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
  std::string_view last = text.substr(lastStart, text.size() - 1 - lastStart);
  if (lastStart == 0 || !last.starts_with(kCheck))
    throw SaveError("truncated: the check at its end is missing", Reason::Truncated);
  // The check covers the bytes from the start through the break before the check line, exactly
  // what Writer::finish hashed.
  if (last.substr(kCheck.size()) != saveCheck(text.substr(0, lastStart)))
    throw SaveError("damaged or altered: its check does not match its contents", Reason::Damaged);

  // A file with only its first line and its check has an empty body.
  const std::string_view body = firstEnd + 1 < lastStart
                                    ? text.substr(firstEnd + 1, lastStart - firstEnd - 1)
                                    : std::string_view();
  std::size_t lines = 0;
  for (std::size_t start = 0; start < body.size();) {
    const std::size_t end = body.find('\n', start);
    // Body line k is file line k + 2 because of the first line. The number in the messages counts
    // from the file's start.
    const std::string line = "line " + std::to_string(lines + 2);
    if (++lines > kSaveLines)
      throw SaveError(line + ": more lines than a saved game holds (at most " +
                          std::to_string(kSaveLines) + ")",
                      Reason::TooLarge);
    if (end - start > kSaveLineLength)
      throw SaveError(line + ": longer than a line of a saved game (at most " +
                          std::to_string(kSaveLineLength) + " bytes)",
                      Reason::TooLarge);
    for (std::size_t i = start; i < end;) {
      const unsigned char c = static_cast<unsigned char>(body[i]);
      // Every byte of a body line must be non-control, well-formed UTF-8. This is why escaped
      // turns controls and stray bytes into \x escapes before writing.
      const std::size_t length = isControl(c) ? 0 : utf8Length(body.substr(i, end - i));
      if (length == 0) throw SaveError(line + ": not UTF-8 text");
      i += length;
    }
    start = end + 1;
  }
  // The current format returns a view into the caller's text, so that text must outlive the
  // returned body.
  if (format == kSaveFormat) return body;

  std::vector<std::string> older;
  for (std::size_t start = 0; start < body.size(); start = body.find('\n', start) + 1)
    older.emplace_back(body.substr(start, body.find('\n', start) - start));
  // Runs each step in turn: a format 1 file under format 3 would go through entries 0 and 1.
  for (int version = format; version < kSaveFormat; ++version)
    kMigrations[static_cast<std::size_t>(version - 1)](older);
  // The migrated text lives in the caller's string, so the view returned stays valid as long as
  // that string does.
  migrated.clear();
  for (const std::string& line : older) {
    migrated += line;
    migrated += '\n';
  }
  return migrated;
}

// Reads a checked body into screens and part lines without touching the desktop. read gives back a
// function that applies it all, and that function uses the Loader itself, so the Loader must still
// exist when the function is called.
class Loader {
 public:
  // Keeps the lines of the desktop's own parts and of `wanted`; any other
  // part is read and passed over.
  Loader(Desktop& desktop, std::string_view body, std::string wanted = {})
      : desktop_(desktop),
        in_(body),
        wanted_(std::move(wanted)),
        budget_(std::max<std::size_t>(1024 * 1024, 4 * body.size())) {}

  // The lines of the part `name` once read (none when the file has none).
  std::vector<std::string> takePart(const std::string& name) {
    // Moves the lines out, so a second call for the same part returns them emptied.
    auto found = parts_.find(name);
    return found == parts_.end() ? std::vector<std::string>() : std::move(found->second);
  }

  // Reads the whole file; returns what puts it in force.
  std::function<void()> read() {
    // The version text after "game" is not compared, so saves of the same format from any build
    // are accepted.
    in_.take("game");  // any version of the game that wrote this format
    const std::int64_t now =
        in_.number<std::int64_t>(in_.take("clock"), 0, Desktop::kEndOfTime, "the clock");
    const bool ended = in_.flag(in_.take("ended"), "ended");
    Random::State random = readRandom();
    std::vector<std::unique_ptr<Screen>> screens(desktop_.slots().size());
    while (in_.peek() == "screen") readScreen(now, screens);
    // Screens are only built by readScreen for "screen" lines, so any built screen means the file
    // had one.
    if (ended && std::any_of(screens.begin(), screens.end(), [](auto& s) { return bool(s); }))
      in_.fail("an ended game has no screens");
    std::vector<std::string> seen;  // the parts' names, kept or not
    while (in_.peek() == "part") readPart(seen);
    // The items come in a fixed order: game, clock, ended, random and its draws, screens, then
    // parts. An item out of this order stops the loops and is reported here.
    if (!in_.done()) {
      const std::string item(in_.peek());
      // Takes the line so the message names it rather than the line before it.
      in_.raw();
      in_.fail("unknown item: " + item);
    }
    // The screens built for checkPicture are needed only while reading, so they are freed here.
    built_.clear();

    // Each part checks its lines now and is put in force after the screens.
    std::vector<std::function<void()>> applies;
    for (SavePart* part : desktop_.saveParts()) {
      auto found = parts_.find(part->partName());
      try {
        // Every part of the desktop is asked to check its lines, given an empty list when the file
        // has none. Any part can therefore refuse the file before anything changes.
        applies.push_back(
            part->readLines(found == parts_.end() ? std::vector<std::string>() : found->second));
      } catch (const std::runtime_error& error) {
        throw SaveError("the part " + part->partName() + ": " + error.what());
      }
    }
    // std::function needs a copyable callable, and a vector of unique_ptr cannot be copied, so the
    // screens are held behind a shared_ptr.
    auto shared = std::make_shared<std::vector<std::unique_ptr<Screen>>>(std::move(screens));
    return [this, now, ended, random, shared, applies = std::move(applies)]() mutable {
      // The screens and clock go in first, so the parts' apply steps can read the restored
      // widgets.
      desktop_.restore(now, ended, std::move(random), std::move(*shared));
      for (auto& apply : applies)
        if (apply) apply();
    };
  }

 private:
  Random::State readRandom() {
    Random::State random;
    std::string_view rest = in_.take("random");
    random.state =
        in_.number<std::uint64_t>(in_.word(rest, "the state"), 0, UINT64_MAX, "the random state");
    // "wall" takes no seed, while "fixed" must be followed by one. none() then refuses any further
    // word.
    std::string_view kind = in_.word(rest, "fixed or wall");
    if (kind == "fixed") {
      random.fixed = true;
      random.seed =
          in_.number<std::uint64_t>(in_.word(rest, "the seed"), 0, UINT64_MAX, "the seed");
    } else if (kind != "wall") {
      in_.fail("the random source must be fixed or wall: " + std::string(kind));
    }
    in_.none(rest);
    while (in_.peek() == "draw") {
      std::string_view text = in_.take("draw");
      float value = in_.number<float>(text, 0.0f, 1.0f, "a draw");
      // The range check lets 1.0 through, so it is refused here to keep each draw in [0, 1).
      if (value >= 1.0f) in_.fail("a draw must lie in [0, 1): " + std::string(text));
      random.queued.push_back(value);
    }
    return random;
  }

  void readScreen(std::int64_t now, std::vector<std::unique_ptr<Screen>>& screens) {
    std::string_view rest = in_.take("screen");
    const std::string name(in_.word(rest, "the screen's name"));
    const auto& slots = desktop_.slots();
    std::size_t index = 0;
    while (index < slots.size() && slots[index]->name() != name) ++index;
    if (index == slots.size()) in_.fail("unknown screen: " + name);
    if (screens[index]) in_.fail("the screen " + name + " twice");
    std::string_view state = in_.word(rest, "shown or hidden");
    if (state != "shown" && state != "hidden")
      in_.fail("a screen is shown or hidden: " + std::string(state));
    const bool visible = state == "shown";
    // A shown screen must have been shown at least once, so its lowest number of shows is 1 rather
    // than 0.
    const int shows = in_.number<int>(in_.word(rest, "the shows"), visible ? 1 : 0, INT32_MAX,
                                      "the number of shows");
    in_.none(rest);
    // Each screen starts from a fresh design build, and its lines then change only what was saved
    // as different.
    std::unique_ptr<Screen> screen = slots[index]->build();
    screen->restoreShown(visible, shows);
    // Timers start disarmed. Only a timer line can set one going again.
    for (Timer* timer : screen->timers()) timer->restore(false, 0);
    static const std::string_view kItems[] = {"caption", "fore",    "picture",
                                              "enabled", "visible", "timer"};
    // Property lines are read while the next line starts with one of these words. Any other word
    // ends this screen.
    while (std::find(std::begin(kItems), std::end(kItems), in_.peek()) != std::end(kItems))
      readProperty(*screen, now);
    screens[index] = std::move(screen);
  }

  void readProperty(Screen& screen, std::int64_t now) {
    const std::string item(in_.peek());
    std::string_view rest = in_.take(item);
    // Only the first blank splits the name from the value, so a caption may contain blanks.
    const std::size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) in_.fail(item + " without a widget and a value");
    const std::string_view name = rest.substr(0, blank);
    const std::string_view value = rest.substr(blank + 1);
    Widget& widget = find(screen, name);
    const Kind kind = widget.kind();
    const std::string what = screen.name() + "." + std::string(name);
    if (item == "caption") {
      std::string text = in_.unescaped(value);
      if (kind == Kind::Label)
        static_cast<Label&>(widget).setCaption(std::move(text));
      else if (kind == Kind::Button)
        static_cast<Button&>(widget).setCaption(std::move(text));
      else if (kind == Kind::Frame)
        static_cast<Frame&>(widget).setCaption(std::move(text));
      else
        in_.fail(what + " has no caption");
    } else if (item == "fore") {
      if (kind != Kind::Label) in_.fail(what + " has no fore colour");
      Color color = Color::ButtonFace();
      if (value != "buttonface")
        color = {in_.number<std::uint32_t>(value, 0, kWhite, "a colour"), false};
      static_cast<Label&>(widget).setForeColor(color);
    } else if (item == "picture") {
      std::string picture = in_.unescaped(value);
      if (kind == Kind::Button)
        static_cast<Button&>(widget).setPicture(picture);
      else if (kind == Kind::Image)
        static_cast<Image&>(widget).setPicture(picture);
      else
        in_.fail(what + " holds no picture");
      // An empty picture means none and needs no check. Any other picture must be one that some
      // design holds.
      if (!picture.empty()) checkPicture(picture, what);
    } else if (item == "enabled") {
      if (kind != Kind::Button) in_.fail(what + " is not a button");
      static_cast<Button&>(widget).setEnabled(in_.flag(value, "enabled"));
    } else if (item == "visible") {
      if (kind == Kind::Timer) in_.fail(what + " is a timer");
      widget.setVisible(in_.flag(value, "visible"));
    } else {
      if (kind != Kind::Timer) in_.fail(what + " is not a timer");
      auto& timer = static_cast<Timer&>(widget);
      std::string_view rest = value;
      const bool enabled = in_.flag(in_.word(rest, "enabled"), "enabled");
      std::int64_t due = 0;
      // A disabled timer, or one whose interval is not positive, must have nothing after its flag,
      // and it is restored with a due of 0.
      if (enabled && timer.interval() > 0) {
        // Between events every running timer falls due after now and at
        // most one interval ahead.
        due = in_.number<std::int64_t>(in_.word(rest, "the due moment"), now + 1,
                                       now + timer.interval(), "the due moment of " + what);
      }
      in_.none(rest);
      timer.restore(enabled, due);
    }
  }

  Widget& find(const Screen& screen, std::string_view name) {
    std::string_view base = name;
    int index = -1;
    // A name such as "Command(7)" is split into the base "Command" and the index 7. A name without
    // parentheses uses index -1.
    if (const std::size_t open = name.find('('); open != std::string_view::npos) {
      base = name.substr(0, open);
      std::string_view digits = name.substr(open + 1);
      if (!digits.ends_with(')') || !parseNumber(digits.substr(0, digits.size() - 1), index) ||
          index < 0)
        in_.fail("a bad widget name: " + std::string(name));
    }
    Widget* widget = screen.find(base, index);
    // The found widget's full name must equal the text exactly, so a spelling that parses but
    // differs from fullName is refused.
    if (!widget || widget->fullName() != name)
      in_.fail("unknown widget: " + screen.name() + "." + std::string(name));
    return *widget;
  }

  bool kept(const std::string& name) const {
    // word never yields an empty name, so an empty wanted_ matches no part.
    if (name == wanted_) return true;
    for (const SavePart* part : desktop_.saveParts())
      if (part->partName() == name) return true;
    return false;
  }

  void readPart(std::vector<std::string>& seen) {
    std::string_view rest = in_.take("part");
    const std::string name(in_.word(rest, "the part's name"));
    // A part may claim up to kSaveLines lines, but its lines are still limited by the file's own
    // line count and by budget_.
    const std::size_t count =
        in_.number<std::size_t>(in_.word(rest, "its number of lines"), 0, kSaveLines, "lines");
    in_.none(rest);
    if (std::find(seen.begin(), seen.end(), name) != seen.end())
      in_.fail("the part " + name + " twice");
    // The test comes after the duplicate test, so at most kSaveParts distinct names are accepted.
    if (seen.size() == kSaveParts)
      in_.fail("more parts than a saved game holds (at most " + std::to_string(kSaveParts) + ")");
    seen.push_back(name);
    if (!kept(name)) {
      // Written by a desktop with more parts than this one: read, not kept.
      for (std::size_t i = 0; i < count; ++i) in_.unescaped(in_.raw());
      return;
    }
    std::vector<std::string>& lines = parts_[name];
    // The reservation is capped by the budget, so a large claimed count cannot force a large
    // allocation before any line is read.
    lines.reserve(std::min(count, budget_ / sizeof(std::string)));
    for (std::size_t i = 0; i < count; ++i) {
      lines.push_back(in_.unescaped(in_.raw()));
      // Each line kept costs its place in the list beside its text: a file of
      // many short lines must not take many times its size.
      const std::size_t cost = sizeof(std::string) + lines.back().size();
      // budget_ starts at least at 1 MiB, or four times the body. For example, a 10-byte line
      // costs sizeof(std::string) + 10 of it.
      if (cost > budget_) in_.fail("more lines in its parts than a saved game holds");
      budget_ -= cost;
    }
  }

  // A picture is named by the widget that holds it at design time.
  void checkPicture(const std::string& picture, const std::string& holder) {
    const auto& slots = desktop_.slots();
    // "Screen.Widget" names a widget by its screen. Without a dot no screen is searched, the
    // design stays empty and the picture is refused.
    const std::size_t dot = picture.find('.');
    const std::string screenName = picture.substr(0, dot);
    const Screen* screen = nullptr;
    for (std::size_t i = 0; i < slots.size() && dot != std::string::npos; ++i)
      if (slots[i]->name() == screenName) {
        auto& fresh = built_[screenName];
        // Each screen named is built at most once per read and kept in built_ until read clears
        // it.
        if (!fresh) fresh = slots[i]->build();
        screen = fresh.get();
      }
    const Widget* widget = nullptr;
    if (screen)
      for (const Widget* candidate : screen->widgets())
        if (candidate->fullName() == picture.substr(dot + 1)) widget = candidate;
    std::string design;
    if (widget && widget->kind() == Kind::Image)
      design = static_cast<const Image*>(widget)->design().picture;
    if (widget && widget->kind() == Kind::Button)
      design = static_cast<const Button*>(widget)->design().picture;
    // The picture is accepted only if it equals the design picture of the named Image or Button.
    if (design != picture) in_.fail("unknown picture " + picture + " in " + holder);
  }

 private:
  Desktop& desktop_;
  Reader in_;
  std::string wanted_;
  std::size_t budget_;  // bytes the parts' lines may still take
  std::map<std::string, std::vector<std::string>> parts_;
  // Screens built from their designs to check the pictures named.
  std::map<std::string, std::unique_ptr<Screen>> built_;
};

}  // namespace

std::string saveCheck(std::string_view text) {
  char buffer[17];
  // Sixteen lowercase hex digits, zero-padded. The buffer holds those sixteen and the terminating
  // NUL.
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(fnv1a(text)));
  return buffer;
}

std::string saveGame(const Desktop& desktop) {
  Writer out;
  out.line(std::string(kMagic) + std::to_string(kSaveFormat));
  // GUNSEI_VERSION is joined to the literal at compile time, so it must be a string literal.
  out.line("game " GUNSEI_VERSION);
  out.line("clock " + std::to_string(desktop.now()));
  out.line(desktop.ended() ? "ended 1" : "ended 0");
  const Random::State random = desktop.random().state();
  out.line("random " + std::to_string(random.state) +
           (random.fixed ? " fixed " + std::to_string(random.seed) : " wall"));
  for (float draw : random.queued) out.line("draw " + floatText(draw));
  // Only loaded screens are written. A screen with no line is not rebuilt when the save is read.
  for (const SlotBase* slot : desktop.slots()) {
    const Screen* screen = slot->loadedScreen();
    if (!screen) continue;
    out.line("screen " + slot->name() + (screen->visible() ? " shown " : " hidden ") +
             std::to_string(screen->shows()));
    for (const Widget* widget : screen->widgets()) writeWidget(out, *widget);
  }
  for (const SavePart* part : desktop.saveParts()) {
    const std::vector<std::string> lines = part->saveLines();
    out.line("part " + part->partName() + " " + std::to_string(lines.size()));
    // Each part line is escaped so it stays on one line of UTF-8. readPart unescapes it.
    for (const std::string& line : lines) out.line(escaped(line));
  }
  return out.finish();
}

std::vector<std::string> readSavePart(Desktop& desktop, std::string_view text,
                                      const std::string& part) {
  std::string migrated;
  Loader loader(desktop, checkedBody(text, migrated), part);
  // The whole file is read and checked, but the function it returns is dropped, so nothing is put
  // in force.
  loader.read();
  return loader.takePart(part);
}

void loadGame(Desktop& desktop, std::string_view text) {
  std::string migrated;
  Loader loader(desktop, checkedBody(text, migrated));
  std::function<void()> apply = loader.read();
  // The parts are put in force after the screens and may read their values;
  // values a part cannot take refuse the file, and the game goes back to
  // where it stood.
  const std::string before = saveGame(desktop);
  try {
    apply();
  } catch (const std::exception& error) {
    std::string again;
    // The temporary Loader lives until the end of this full expression, so the function it returns
    // may still use it.
    Loader(desktop, checkedBody(before, again)).read()();
    throw SaveError(std::string("its values do not fit the game: ") + error.what());
  }
}

std::string readSaveFile(const std::string& path) {
  using Reason = SaveError::Reason;
  // Not blocking: a pipe or a device named as a save must not hang the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw SaveError("cannot be read", Reason::Unreadable);
  struct stat info {};
  // Only a regular file is read. Pipes, devices and directories count as unreadable.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw SaveError("cannot be read", Reason::Unreadable);
  }
  const auto tooLarge = [&] {
    ::close(fd);
    throw SaveError(
        "too large for a saved game (more than " + std::to_string(kSaveLimit) + " bytes)",
        Reason::TooLarge);
  };
  // The size from fstat is refused early when it is already over the limit.
  if (static_cast<std::uint64_t>(info.st_size) > kSaveLimit) tooLarge();
  // The size it has now, and one byte more to find one that grew meanwhile.
  std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
    // A read broken by a signal is simply retried.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      throw SaveError("cannot be read", Reason::Unreadable);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
    // Grows only while the buffer is within the limit, so it never exceeds kSaveLimit + 1 bytes.
    if (done == text.size() && text.size() <= kSaveLimit)
      text.resize(std::min(text.size() * 2, kSaveLimit + 1));
  }
  ::close(fd);
  // A file that grew past the limit while it was being read is refused here.
  if (done > kSaveLimit) tooLarge();
  text.resize(done);
  return text;
}

void loadGameFile(Desktop& desktop, const std::string& path) {
  loadGame(desktop, readSaveFile(path));
}

void saveGameFile(const Desktop& desktop, const std::string& path,
                  const std::function<void()>& beforeRename) {
  try {
    writeFileAtomically(path, saveGame(desktop), beforeRename);
  } catch (const WriteError& error) {
    // A full disk and an exhausted quota both count as a full disk. Any other write error counts
    // as unwritable.
    const bool full = error.error() == ENOSPC || error.error() == EDQUOT;
    throw SaveError(error.what(),
                    full ? SaveError::Reason::DiskFull : SaveError::Reason::Unwritable);
  }
}

}  // namespace ui
