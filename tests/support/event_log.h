// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A watcher that keeps every event the rules tell, in order.

#include <algorithm>
#include <ostream>
#include <vector>

#include "ui/desktop.h"
#include "ui/events.h"

namespace ui {

// Events as tests print them: the kind's number and the fields that are set.
inline void PrintTo(const GameEvent& e, std::ostream* out) {
  *out << "{kind " << static_cast<int>(e.kind) << " from " << e.from << " to " << e.to
       << " nation " << e.nation << " other " << e.other << " soldiers " << e.soldiers << " lost "
       << e.lost << '/' << e.otherLost << " detail " << e.detail << " date " << e.year << '/'
       << e.month << (e.fell ? " fell" : "") << (e.player ? " player" : "") << '}';
}

}  // namespace ui

namespace support {

class EventLog : public ui::Watcher {
 public:
  explicit EventLog(ui::Desktop& desktop) : desktop_(desktop) { desktop_.addWatcher(this); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  ~EventLog() override { desktop_.removeWatcher(this); }

  void told(const ui::GameEvent& event) override { events.push_back(event); }

  // The events of one kind, in order.
  std::vector<ui::GameEvent> of(ui::GameEvent::Kind kind) const {
    std::vector<ui::GameEvent> found;
    std::ranges::copy_if(events, std::back_inserter(found),
                         [kind](const ui::GameEvent& event) { return event.kind == kind; });
    return found;
  }
  // The kinds told, in order.
  std::vector<ui::GameEvent::Kind> kinds() const {
    std::vector<ui::GameEvent::Kind> told;
    for (const ui::GameEvent& event : events) told.push_back(event.kind);
    return told;
  }

  std::vector<ui::GameEvent> events;

 private:
  ui::Desktop& desktop_;
};

}  // namespace support
