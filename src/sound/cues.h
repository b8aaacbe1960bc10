// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's sound cues: what the rules tell becomes the effects to play and
// the music to follow, with no Qt. After every event of the model the cues of
// that event go to the listener, each kind at most once, and the music when it
// changes. At the fastest pace the computer's own steps stay quiet: only what
// concerns the player sounds there.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "ui/desktop.h"
#include "ui/events.h"

namespace sound {

enum class Cue : std::uint8_t {
  Click,            // a command of the main screen given
  Invest,           // one of the six investments carried out
  Conscript,        // soldiers conscripted
  BattleStart,      // a battle of the player's begins
  ClashAttack,      // the battle's commands: normal attack,
  ClashCharge,      // charge,
  ClashSubversion,  // subversion,
  ClashArmament,    // the defenders' armament attack,
  CastleHit,        // the attackers' castle destruction,
  ClashRetreat,     // retreat
  Siege,            // an attack between other nations
  TerritoryWon,     // the player's nation took a territory
  TerritoryLost,    // the player's nation lost one
  BattleWon,        // a battle of the player's won without a change of ruler
  BattleLost,       // ... or lost
  NationFallen,     // a nation lost its last territory
  PlayersTurn,      // "あなたのターンです"
  Victory,
  Defeat,
};
inline constexpr int kCues = static_cast<int>(Cue::Defeat) + 1;

enum class Music : std::uint8_t { None, Opening, Main, Battle, Ending };
inline constexpr int kMusic = static_cast<int>(Music::Ending) + 1;

// The sound's file name without its folder and ".wav": "click", "music_main";
// empty for no music.
const char* fileName(Cue cue);
const char* fileName(Music music);

class Cues : public ui::Watcher {
 public:
  struct Listener {
    virtual ~Listener() = default;
    virtual void play(Cue cue) = 0;
    virtual void music(Music music) = 0;
  };

  // Watches the game on `desktop` from now on.
  explicit Cues(ui::Desktop& desktop);
  Cues(const Cues&) = delete;
  Cues& operator=(const Cues&) = delete;
  ~Cues() override;

  // Null for nobody.
  void setListener(Listener* listener) { listener_ = listener; }
  // Asked after every event: whether only what concerns the player may sound
  // (the fastest pace). Empty: everything sounds.
  void setQuietOthers(std::function<bool()> quiet) { quietOthers_ = std::move(quiet); }
  // The music the game's state calls for now.
  Music music() const;

  void told(const ui::GameEvent& event) override;
  void afterEvent() override;
  void afterWake() override;
  void ending() override;

 private:
  struct Pending {
    Cue cue;
    bool player;  // concerns the player
  };
  void add(Cue cue, bool player) { pending_.push_back({cue, player}); }
  // Sends the cues told since the last time.
  void sound();
  // Whether the game's screen of that short name is shown.
  bool shown(std::string_view screen) const;
  void followMusic();

  ui::Desktop& desktop_;
  Listener* listener_ = nullptr;
  std::function<bool()> quietOthers_;
  std::vector<Pending> pending_;
  bool playerAttacks_ = false;  // in the player's battle under way
  bool playerBattle_ = false;
  bool playerTook_ = false;  // a territory passed to the player in this event
  Music playing_ = Music::None;
};

}  // namespace sound
