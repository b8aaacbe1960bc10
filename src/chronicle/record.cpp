// SPDX-License-Identifier: GPL-3.0-or-later
#include "chronicle/record.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "screens/main/main_screen.h"
#include "ui/convert.h"
#include "world/territory_economy.h"

namespace chronicle {

namespace {

// A caption's value as a whole number of the record; 0 for one beyond an int.
int whole(const ui::TextCell& caption) {
  const double value = ui::Val(caption);
  // Val gives a double; a non-finite value, or one whose size reaches INT_MAX, becomes 0, and any
  // other value is cut toward zero, so 1230.7 reads as 1230 and -3.9 as -3.
  return std::isfinite(value) && std::abs(value) < INT_MAX ? static_cast<int>(value) : 0;
}

// The banners every step writes, which tell nothing that happened.
bool banner(const std::string& status) {
  // One exact status and two endings; afterEvent drops any status that matches them, so these
  // lines never become Message events.
  return status == "あなたのターンです" || status.ends_with("イベントターン中･･･") ||
         status.ends_with("コマンドターン中･･･");
}

std::string territoryName(int i) {
  // Any index outside the table, such as the -1 kept for a ruler that names no nation, gives the
  // fixed placeholder name rather than reading past kTerritoryStart.
  return i >= 0 && i < world::kTerritories ? world::kTerritoryStart[i].name : "（不明）";
}

std::string nationName(int j) {
  return j >= 0 && j < world::kNations ? world::kNationStart[j].name : "（不明）";
}

std::array<std::uint8_t, world::kNations> counts(
    const std::array<int, world::kTerritories>& rulers) {
  // Tallies territories per nation: rulers {0, 0, 2, -1} give held[0] = 2 and held[2] = 1. A
  // negative ruler is skipped, and each other ruler must be below kNations to stay inside the
  // array.
  std::array<std::uint8_t, world::kNations> held{};
  for (int ruler : rulers)
    if (ruler >= 0) ++held[ruler];
  return held;
}

// The words of a saved line, split at blanks; with `most`, the last word is
// the rest of the line, blanks and all.
std::vector<std::string_view> split(std::string_view line, std::size_t most = SIZE_MAX) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    // Once most - 1 words are taken, the search stops and the rest becomes the last word: with
    // most = 5, "message 1230 4 3 a b" gives "message", "1230", "4", "3" and "a b". The default
    // never limits. Two blanks in a row give an empty word.
    const std::size_t blank = words.size() + 1 < most ? line.find(' ', at) : std::string_view::npos;
    if (blank == std::string_view::npos) {
      words.push_back(line.substr(at));
      return words;
    }
    words.push_back(line.substr(at, blank - at));
    at = blank + 1;
  }
}

int number(std::string_view word, long long low, long long high) {
  long long value = 0;
  // The whole word must be read: an empty word, a leading '+' or blank, trailing characters or a
  // value beyond long long all fail. The range is checked before the cast, and callers pass bounds
  // inside int.
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
    throw std::runtime_error("not a number from " + std::to_string(low) + " to " +
                             std::to_string(high) + ": \"" + std::string(word) + "\"");
  return static_cast<int>(value);
}

// The lowest nation a saved line may hold, the same -1 that Event uses for no nation.
constexpr int kNoNation = -1;

}  // namespace

std::string Event::describe() const {
  // Each kind builds its sentence from names, so an index of -1 shows the placeholder instead of
  // failing.
  switch (kind) {
    case Kind::Attack:
      return nationName(nation) + "の" + territoryName(from) + "が" + nationName(other) + "の" +
             territoryName(to) + "に攻め込んだ（兵士" + std::to_string(soldiers) + "）：" +
             (fell ? "落城" : "撃退");
    case Kind::Change:
      return territoryName(to) + "が" + nationName(other) + "から" + nationName(nation) +
             "の手に渡った";
    case Kind::Fall:
      return nationName(nation) + "は最後の領土を失い滅亡した";
    case Kind::Message:
      return text;
  }
  // Reached only for a kind value outside the enum.
  return text;
}

Record::Record(ui::Desktop& desktop)
    : desktop_(desktop), mainSlot_(desktop.slot("ma1")), tableSlot_(desktop.slot("da2")) {
  desktop_.addSavePart(this);
  desktop_.addWatcher(this);
}

Record::~Record() {
  desktop_.removeWatcher(this);
  desktop_.removeSavePart(this);
}

std::string Record::levelName() const { return desktop_.levelName(); }

namespace {

// The screen a slot holds as its class `S`, or null. A slot builds screens of
// one class, so whether it is `S` is found out once, at the first screen.
template <class S>
const S* screenOf(const ui::SlotBase* slot, std::optional<bool>& fits) {
  // With no slot or no loaded screen, null is returned without settling `fits`, so the class test
  // waits for the first real screen. After that the cached answer decides, and the static_cast
  // relies on the slot building screens of one class only.
  const ui::Screen* screen = slot ? slot->loadedScreen() : nullptr;
  if (!screen) return nullptr;
  if (!fits) fits = dynamic_cast<const S*>(screen) != nullptr;
  return *fits ? static_cast<const S*>(screen) : nullptr;
}

}  // namespace

const MainScreen* Record::main() const { return screenOf<MainScreen>(mainSlot_, mainFits_); }

const TerritoryEconomy* Record::table() const {
  return screenOf<TerritoryEconomy>(tableSlot_, tableFits_);
}

Date Record::date() const {
  const MainScreen* ma1 = main();
  if (!ma1) return {};
  // Year from Label10 and month from Label13; both are 0 with no main screen, or when a caption is
  // beyond an int.
  return {whole(ma1->Label10.caption()), whole(ma1->Label13.caption())};
}

std::optional<std::array<int, world::kTerritories>> Record::readRulers() const {
  const TerritoryEconomy* da2 = table();
  // No table gives none, so callers can tell "not yet known" apart from rulers that name no
  // nation.
  if (!da2) return std::nullopt;
  std::array<int, world::kTerritories> rulers{};
  for (int i = 0; i < world::kTerritories; ++i)
    rulers[i] = world::nationIndex(ui::Val(da2->m(i).caption()));
  return rulers;
}

void Record::lookAgain() {
  const MainScreen* ma1 = main();
  // Used after a restore. The status is taken as it stands, so the next afterEvent compares with
  // it and no message is made from the reload itself. Without a main screen the player is -1.
  status_ = ma1 ? std::optional<std::string>(ma1->Label33.caption()) : std::nullopt;
  player_ = ma1 ? world::nationIndex(ui::Val(ma1->mm.caption())) : -1;
  rulers_ = readRulers();
  closed_ = false;
}

namespace {

std::int8_t territory(int i) {
  // Out-of-range values map to -1, which told uses to reject an event and the record stores as no
  // nation.
  return static_cast<std::int8_t>(i >= 0 && i < world::kTerritories ? i : -1);
}

std::int8_t nation(int j) {
  return static_cast<std::int8_t>(j >= 0 && j < world::kNations ? j : -1);
}

}  // namespace

void Record::told(const ui::GameEvent& event) {
  using Kind = ui::GameEvent::Kind;
  switch (event.kind) {
    case Kind::PlayersStep:
      // An invalid nation leaves the known player unchanged.
      if (nation(event.nation) >= 0) player_ = event.nation;
      break;
    case Kind::AttackEnded:
      // Told whole, with the sides as the attack was made, before any
      // capture it brings.
      if (territory(event.from) < 0 || territory(event.to) < 0) break;
      // A negative force is stored as 0.
      add({.date = date(),
           .kind = Event::Kind::Attack,
           .from = territory(event.from),
           .to = territory(event.to),
           .nation = nation(event.nation),
           .other = nation(event.other),
           .soldiers = std::max(0, event.soldiers),
           .fell = event.fell});
      break;
    case Kind::Change:
      // The target is checked before it is used to index rulers_ below.
      if (territory(event.to) < 0) break;
      add({.date = date(),
           .kind = Event::Kind::Change,
           .to = territory(event.to),
           .nation = nation(event.nation),
           .other = nation(event.other)});
      // Kept current from the event itself; the table is read again only when the month closes.
      if (rulers_) (*rulers_)[event.to] = nation(event.nation);
      break;
    case Kind::Fall:
      if (nation(event.nation) < 0) break;
      add({.date = date(), .kind = Event::Kind::Fall, .nation = nation(event.nation)});
      break;
    case Kind::MonthClosed: {
      // The table is read fresh at each close. Without one the month is still stored, with every
      // count 0. closed_ stops afterEvent from taking the date the close writes as a message.
      rulers_ = readRulers();
      Month month{Date{event.year, event.month}};
      if (rulers_) month.territories = counts(*rulers_);
      months_.push_back(month);
      ++revision_;
      closed_ = true;
      break;
    }
    // These kinds add nothing to the record.
    case Kind::AttackMade:
    case Kind::Command:
    case Kind::Invested:
    case Kind::BattleAction:
    case Kind::Victory:
    case Kind::Defeat:
      break;
  }
}

void Record::afterEvent() {
  const MainScreen* ma1 = main();
  if (!ma1) {
    // Forgetting the status means that, once the screen comes back, its first status is only
    // remembered and not recorded.
    status_.reset();
  } else if (!status_ || ma1->Label33.caption() != *status_) {
    const std::string& now = ma1->Label33.caption();
    player_ = world::nationIndex(ui::Val(ma1->mm.caption()));
    // The date the month's close writes is the month itself, not a message.
    if (status_ && !closed_ && !banner(now)) {
      std::string text = now;
      for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
      add({.date = date(),
           .kind = Event::Kind::Message,
           .nation = static_cast<std::int8_t>(player_),
           .text = std::move(text)});
    }
    status_ = now;
  }
  closed_ = false;
  // Rulers are read lazily, as soon as the table first exists.
  if (!rulers_) rulers_ = readRulers();
  // The listener runs at most once per event, however many entries were added: three attacks in
  // one event bring one call.
  if (revision_ != added_) {
    added_ = revision_;
    if (listener_) listener_();
  }
}

void Record::add(Event event) {
  events_.push_back(std::move(event));
  ++revision_;
}

std::vector<std::string> Record::saveLines() const {
  std::vector<std::string> lines;
  // Months come first, then events. A line looks like "attack 1231 4 3 7 2 5 120 fell". A change
  // line keeps the order to, other, nation, and readLines reads it back in that order.
  lines.reserve(months_.size() + events_.size());
  const auto dated = [](const char* kind, const Date& date) {
    return std::string(kind) + " " + std::to_string(date.year) + " " + std::to_string(date.month);
  };
  for (const Month& month : months_) {
    std::string line = dated("month", month.date);
    for (int held : month.territories) line += " " + std::to_string(held);
    lines.push_back(std::move(line));
  }
  for (const Event& e : events_) {
    std::string line;
    switch (e.kind) {
      case Event::Kind::Attack:
        line = dated("attack", e.date) + " " + std::to_string(e.from) + " " + std::to_string(e.to) +
               " " + std::to_string(e.nation) + " " + std::to_string(e.other) + " " +
               std::to_string(e.soldiers) + " " + (e.fell ? "fell" : "held");
        break;
      case Event::Kind::Change:
        line = dated("change", e.date) + " " + std::to_string(e.to) + " " +
               std::to_string(e.other) + " " + std::to_string(e.nation);
        break;
      case Event::Kind::Fall:
        line = dated("fall", e.date) + " " + std::to_string(e.nation);
        break;
      case Event::Kind::Message:
        // An empty text still leaves the blank after the nation, which readLines reads as an empty
        // fifth word.
        line = dated("message", e.date) + " " + std::to_string(e.nation) + " " + e.text;
        break;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Everything is parsed into locals first. Any bad line throws, naming its line from 1, and leaves
// the record untouched. Kinds may come in any order.
std::function<void()> Record::readLines(const std::vector<std::string>& lines) const {
  std::vector<Month> months;
  std::vector<Event> events;
  // Most lines of a long game are events: room for them at once, not by doubling.
  events.reserve(lines.size());
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    try {
      if (line.find_first_of("\r\n") != std::string::npos)
        throw std::runtime_error("a line break inside the line");
      // A message's text is the rest of its line and may hold blanks.
      const bool message = line.starts_with("message ");
      // Only a message keeps its blanks: its split stops after four words.
      const std::vector<std::string_view> w = message ? split(line, 5) : split(line);
      const std::string_view kind = w[0];
      const auto expect = [&w](std::size_t count) {
        if (w.size() != count)
          throw std::runtime_error("expected " + std::to_string(count - 1) + " values");
      };
      const auto date = [&w] {
        if (w.size() < 3) throw std::runtime_error("no date");
        return Date{number(w[1], INT_MIN, INT_MAX), number(w[2], INT_MIN, INT_MAX)};
      };
      const auto territory = [](std::string_view word) {
        return static_cast<std::int8_t>(number(word, 0, world::kTerritories - 1));
      };
      const auto nation = [](std::string_view word) {
        return static_cast<std::int8_t>(number(word, kNoNation, world::kNations - 1));
      };
      if (kind == "month") {
        // "month", the two date words and one count for each nation. Each count runs from 0 to
        // kTerritories, and together they may not exceed kTerritories.
        expect(3 + world::kNations);
        Month month{date()};
        int sum = 0;
        for (int j = 0; j < world::kNations; ++j)
          sum += month.territories[j] =
              static_cast<std::uint8_t>(number(w[3 + j], 0, world::kTerritories));
        if (sum > world::kTerritories)
          throw std::runtime_error("more than " + std::to_string(world::kTerritories) +
                                   " territories");
        months.push_back(month);
      } else if (kind == "attack") {
        expect(9);
        if (w[8] != "fell" && w[8] != "held")
          throw std::runtime_error("an attack ends \"fell\" or \"held\"");
        events.push_back({.date = date(),
                          .kind = Event::Kind::Attack,
                          .from = territory(w[3]),
                          .to = territory(w[4]),
                          .nation = nation(w[5]),
                          .other = nation(w[6]),
                          .soldiers = number(w[7], 0, INT_MAX),
                          .fell = w[8] == "fell"});
      } else if (kind == "change") {
        expect(6);
        // w[4] is the former ruler and w[5] the new one, as saveLines writes them.
        events.push_back({.date = date(),
                          .kind = Event::Kind::Change,
                          .to = territory(w[3]),
                          .nation = nation(w[5]),
                          .other = nation(w[4])});
      } else if (kind == "fall") {
        expect(4);
        events.push_back({.date = date(), .kind = Event::Kind::Fall, .nation = nation(w[3])});
      } else if (message) {
        // "message Y M n" without text reads as an empty message, the same as a line with the
        // trailing blank.
        if (w.size() < 4) throw std::runtime_error("no nation");
        events.push_back({.date = date(),
                          .kind = Event::Kind::Message,
                          .nation = nation(w[3]),
                          .text = w.size() > 4 ? std::string(w[4]) : std::string()});
      } else {
        throw std::runtime_error("unknown entry \"" + std::string(kind) + "\"");
      }
    } catch (const std::runtime_error& error) {
      // Rethrown as one error naming the line, so a caller sees where the saved record broke.
      throw std::runtime_error("record, line " + std::to_string(n + 1) + ": " + error.what());
    }
  }
  // Reading changes nothing; the step it returns puts the record in force.
  auto* record = const_cast<Record*>(this);
  // The record must still exist when the step runs. added_ is set to the new revision so that the
  // direct call below is the listener's only notice of the restore, and the next afterEvent does
  // not repeat it.
  return [record, months = std::move(months), events = std::move(events)]() mutable {
    record->months_ = std::move(months);
    record->events_ = std::move(events);
    // The restored game is what it carries on from.
    record->lookAgain();
    ++record->revision_;
    ++record->restores_;
    record->added_ = record->revision_;
    if (record->listener_) record->listener_();
  };
}

const Record* recordOf(const std::vector<ui::SavePart*>& parts) {
  for (const ui::SavePart* part : parts)
    if (const auto* record = dynamic_cast<const Record*>(part)) return record;
  return nullptr;
}

}  // namespace chronicle
