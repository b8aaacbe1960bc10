// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/cues.h"

#include <algorithm>

namespace sound {

namespace {

// Entries follow the order of the Cue enum, because fileName indexes this array by the enum's
// value.
constexpr const char* kCueFiles[kCues] = {
    "click",         "invest",           "conscript",      "battle_start", "clash_attack",
    "clash_charge",  "clash_subversion", "clash_armament", "castle_hit",   "clash_retreat",
    "siege",         "territory_won",    "territory_lost", "battle_won",   "battle_lost",
    "nation_fallen", "players_turn",     "victory",        "defeat"};
// Music::None maps to the empty name, so it names no file.
constexpr const char* kMusicFiles[kMusic] = {"", "music_opening", "music_main", "music_battle",
                                             "music_ending"};

}  // namespace

const char* fileName(Cue cue) { return kCueFiles[static_cast<int>(cue)]; }
const char* fileName(Music music) { return kMusicFiles[static_cast<int>(music)]; }

// The constructor registers the object with the desktop and the destructor removes it. Copying is
// deleted, so each object is registered exactly once.
Cues::Cues(ui::Desktop& desktop) : desktop_(desktop) { desktop_.addWatcher(this); }

Cues::~Cues() { desktop_.removeWatcher(this); }

bool Cues::shown(std::string_view screen) const {
  const ui::SlotBase* slot = desktop_.slot(screen);
  return slot && slot->shown();
}

void Cues::told(const ui::GameEvent& event) {
  using Kind = ui::GameEvent::Kind;
  // This is -1 when no game is under way, and the Change branch then sounds nothing.
  const int player = desktop_.playerNation();
  switch (event.kind) {
    case Kind::PlayersStep:
      add(Cue::PlayersTurn, true);
      break;
    case Kind::Command:
      add(Cue::Click, true);
      break;
    case Kind::Invested:
      // The investment dialog's codes: 1 to 6 the investments, 9 conscription.
      if (event.detail >= 1 && event.detail <= 6) add(Cue::Invest, true);
      if (event.detail == 9) add(Cue::Conscript, true);
      break;
    case Kind::AttackMade:
      // playerAttacks_ is true only in the player's own battle when the player's nation is the
      // attacker. Attacks between other nations get the Siege cue, marked as not concerning the
      // player.
      playerBattle_ = event.player;
      playerAttacks_ = event.player && event.nation == player;
      add(event.player ? Cue::BattleStart : Cue::Siege, event.player);
      break;
    case Kind::BattleAction: {
      // A side's fourth command breaks the castle when it attacks, and strikes
      // with the arms of the garrison when it defends.
      const bool attacking = event.player == playerAttacks_;
      static constexpr Cue kClash[] = {Cue::ClashAttack, Cue::ClashCharge, Cue::ClashSubversion,
                                       Cue::ClashArmament, Cue::ClashRetreat};
      // Details outside 1 to 5 sound nothing.
      if (event.detail < 1 || event.detail > 5) break;
      Cue cue = kClash[event.detail - 1];
      if (event.detail == 4 && attacking) cue = Cue::CastleHit;
      add(cue, playerBattle_);
      break;
    }
    case Kind::AttackEnded:
      // The battle is won when a fall matches the player attacking: the player took the territory,
      // or the player defended and the territory held.
      if (playerBattle_) add(event.fell == playerAttacks_ ? Cue::BattleWon : Cue::BattleLost, true);
      playerBattle_ = playerAttacks_ = false;
      break;
    case Kind::Change:
      // A taken territory sets playerTook_, so that a Fall later in the same event still counts as
      // concerning the player.
      if (player >= 0 && event.nation == player) {
        add(Cue::TerritoryWon, true);
        playerTook_ = true;
      } else if (player >= 0 && event.other == player) {
        add(Cue::TerritoryLost, true);
      }
      break;
    case Kind::Fall:
      add(Cue::NationFallen, playerTook_ || event.nation == player);
      break;
    case Kind::MonthClosed:
      break;
    case Kind::Victory:
      add(Cue::Victory, true);
      break;
    case Kind::Defeat:
      add(Cue::Defeat, true);
      break;
  }
}

void Cues::afterEvent() {
  sound();
  followMusic();
}

// The defeat ends the program in the event that tells it: its cue still goes out.
void Cues::ending() { sound(); }

void Cues::sound() {
  std::vector<Pending> pending;
  // Swapping empties pending_ before any listener call, and playerTook_ is reset once for each
  // event.
  pending.swap(pending_);
  playerTook_ = false;
  const bool quiet = quietOthers_ && quietOthers_();
  // A territory won or lost says more than the battle's end that brought it.
  const auto has = [&](Cue cue) {
    return std::ranges::any_of(pending, [cue](const Pending& p) { return p.cue == cue; });
  };
  const bool changed = has(Cue::TerritoryWon) || has(Cue::TerritoryLost);
  // Each cue kind is sent at most once per event, even when it was added several times.
  bool sent[kCues] = {};
  for (const Pending& p : pending) {
    if (quiet && !p.player) continue;
    if (changed && (p.cue == Cue::BattleWon || p.cue == Cue::BattleLost)) continue;
    bool& once = sent[static_cast<int>(p.cue)];
    if (once) continue;
    once = true;
    if (listener_) listener_->play(p.cue);
  }
}

void Cues::afterWake() { followMusic(); }

Music Cues::music() const {
  // Checks go in priority order. A game over without the ending screen gives silence, even while
  // the main screen is loaded.
  if (shown("en1")) return Music::Ending;
  if (desktop_.gameOver()) return Music::None;
  if (shown("ma2")) return Music::Battle;
  if (const ui::SlotBase* ma1 = desktop_.slot("ma1"); ma1 && ma1->loaded()) return Music::Main;
  if (shown("op1") || shown("op2")) return Music::Opening;
  return Music::None;
}

void Cues::followMusic() {
  const Music now = music();
  // The listener hears only changes, so repeated events do not restart the same music.
  if (now == playing_) return;
  playing_ = now;
  if (listener_) listener_->music(now);
}

}  // namespace sound
