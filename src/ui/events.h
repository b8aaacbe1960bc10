// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What happened in the game, told by the rules at the moment it happens, and
// the watchers the desktop tells it to. An event is a small plain value with
// no text: territories and nations are indices of the game's tables (-1 for
// none), so the record, the view's comforts and the tests read the same thing
// whatever language the player reads.

#include <climits>
#include <cmath>
#include <cstdint>

namespace ui {

struct GameEvent {
  enum class Kind : std::uint8_t {
    // The player's step begins: territory `to` of the player's nation `nation`
    // waits for a command ("あなたのターンです").
    PlayersStep,
    // The player gave a command of the main screen: `detail` is its button's
    // number (Command7: 7); `to` the territory whose step it is.
    Command,
    // The investment dialog carried out its command on territory `to`:
    // `detail` is the command's code (1 commerce, 2 agriculture, 3 port,
    // 4 castle, 5 armament, 6 the people, 9 conscription), `soldiers` the
    // amount spent.
    Invested,
    // Territory `from` of nation `nation` attacks `to` of nation `other` with
    // `soldiers`, all as they stand when the attack is made. `player` when the
    // player fights it on the battle screen (as attacker or defender), false
    // for a siege between computer nations.
    AttackMade,
    // A side's command takes effect in a battle: `detail` is its command code
    // (1 normal attack, 2 charge, 3 subversion, 4 castle destruction or
    // armament attack, 5 retreat); `player` for the player's side.
    BattleAction,
    // The attack told last ended: `fell` when it took its target; `lost` the
    // soldiers the attacker lost, `otherLost` those the defender lost. The
    // territories and nations are those of its AttackMade.
    AttackEnded,
    // Territory `to` passed from nation `other` to nation `nation`.
    Change,
    // Nation `nation` lost its last territory.
    Fall,
    // The month `year`/`month` has closed; the rulers stand as they are now.
    MonthClosed,
    // The player has won (`nation` rules every territory) or lost.
    Victory,
    Defeat,
  };

  Kind kind = Kind::PlayersStep;
  int from = -1, to = -1;       // territories
  int nation = -1, other = -1;  // nations
  int soldiers = 0;
  int lost = 0, otherLost = 0;
  int detail = 0;
  int year = 0, month = 0;
  bool fell = false;
  bool player = false;

  bool operator==(const GameEvent&) const = default;

  // A value of the game's tables as an event's whole number: 0 for one that
  // is not finite or lies beyond an int.
  static int whole(double value) {
    return std::isfinite(value) && std::abs(value) < INT_MAX ? static_cast<int>(value) : 0;
  }
};

// Told by the desktop; each member does nothing unless overridden. Watching
// never changes the game: a watcher reads, it does not write captions.
class Watcher {
 public:
  virtual ~Watcher() = default;
  // A rule told what happened, inside the handler it happened in.
  virtual void told(const GameEvent&) {}
  // After every event of the model that leaves the program running (a click,
  // a close box, a timer's tick), once the outermost handler has returned.
  virtual void afterEvent() {}
  // Once per wake of the desktop's view, after the model has caught up with
  // the real clock and the windows are in line with it (not in headless runs).
  virtual void afterWake() {}
  // The program ends, its screens still loaded; no dialog may open here.
  virtual void ending() {}
};

}  // namespace ui
