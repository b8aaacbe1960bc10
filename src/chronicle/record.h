// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The record of a game: how many territories each nation ruled at the close
// of every month, and what happened, with its date: every attack and how it
// ended, every territory that changed hands, every nation that lost its last
// territory and the status line's messages on the player's steps. The rules
// tell it what happens as it happens; it takes the month's rulers once, at
// the month's close, and reads the status line after every event. It is kept
// whole for the whole game and goes into the saved game.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/desktop.h"
#include "ui/events.h"
#include "ui/save_part.h"
#include "world/scenario.h"

class MainScreen;
class TerritoryEconomy;

namespace chronicle {

struct Date {
  int year = 0, month = 0;
  bool operator==(const Date&) const = default;
};

// Territories ruled by each nation at the close of a month.
struct Month {
  Date date;
  std::array<std::uint8_t, world::kNations> territories{};
};

struct Event {
  enum class Kind : std::uint8_t {
    Attack,   // territory `from` of nation `nation` attacked `to` of `other`
    Change,   // territory `to` passed from nation `other` to `nation`
    Fall,     // nation `nation` lost its last territory
    Message,  // the status line on the player's step: `text`, nation the player's
  };
  Date date;
  Kind kind = Kind::Message;
  std::int8_t from = -1, to = -1;       // territories
  std::int8_t nation = -1, other = -1;  // nations; -1 where a ruler names none
  int soldiers = 0;                     // an attack's force
  bool fell = false;                    // the attack took its target
  std::string text;                     // a message

  // The event as the game tells it, in Japanese.
  std::string describe() const;
  // Whether nation j takes part in it.
  bool concerns(int j) const { return j >= 0 && (nation == j || other == j); }
  bool operator==(const Event&) const = default;
};

class Record : public ui::SavePart, public ui::Watcher {
 public:
  // Watches the game on `desktop` from now on, as one of its saved parts; it
  // reads the main screen `ma1` and the rulers' table `da2` where the desktop
  // has them.
  explicit Record(ui::Desktop& desktop);
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  ~Record() override;

  const std::vector<Month>& months() const { return months_; }
  const std::vector<Event>& events() const { return events_; }
  // Grows with every entry added and with every restore.
  std::uint64_t revision() const { return revision_; }
  // Grows with every restore, which replaces the whole record.
  std::uint64_t restores() const { return restores_; }
  // Called after every event that added to the record and after a restore
  // (the chronicle window follows it); empty for nobody.
  void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

  // The rulers of the territories as the record knows them (-1 for a ruler
  // that names no nation); none before the tables exist.
  const std::optional<std::array<int, world::kTerritories>>& rulers() const { return rulers_; }
  // The player's nation; -1 before the game begins.
  int player() const { return player_; }
  // The level the game is played at, empty at the game's own (its chronicle's title).
  std::string levelName() const;

  void told(const ui::GameEvent& event) override;
  void afterEvent() override;

  std::string partName() const override { return "record"; }
  std::vector<std::string> saveLines() const override;
  std::function<void()> readLines(const std::vector<std::string>& lines) const override;

 private:
  const MainScreen* main() const;
  const TerritoryEconomy* table() const;
  // The calendar of the main screen; zero before it exists.
  Date date() const;
  // The rulers in the table now, if it exists.
  std::optional<std::array<int, world::kTerritories>> readRulers() const;
  // Reads again what the record keeps of the game's state: the status line,
  // the player and the rulers.
  void lookAgain();
  void add(Event event);

  ui::Desktop& desktop_;
  ui::SlotBase* mainSlot_;
  ui::SlotBase* tableSlot_;
  // Whether the slots hold the screens the record reads; unknown until loaded.
  mutable std::optional<bool> mainFits_, tableFits_;
  std::vector<Month> months_;
  std::vector<Event> events_;
  std::optional<std::array<int, world::kTerritories>> rulers_;
  std::optional<std::string> status_;  // the status line after the last event
  int player_ = -1;
  bool closed_ = false;  // a month closed during the running event
  std::uint64_t revision_ = 0;
  std::uint64_t added_ = 0;  // the revision the listener heard of last
  std::uint64_t restores_ = 0;
  std::function<void()> listener_;
};

// The record among a desktop's saved parts, or null for a game that keeps none.
const Record* recordOf(const std::vector<ui::SavePart*>& parts);

}  // namespace chronicle
