// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The saved game: the whole running game as text and back. Every rule keeps
// its state in the widgets of the loaded screens, so the file holds, for
// each loaded screen, what of its widgets differs from the design (captions,
// fore colours, pictures, enabled and visible flags) and its timers, then
// the clock, the random source and the parts kept beside the screens.
//
//   gunsei-save 1              the format and its version
//   game 0.1                   the version of the game that wrote it
//   clock 123500               the virtual time, ms
//   ended 0
//   random 1234 fixed 7        the source's state; "wall" when not fixed
//   draw 0.25                  a queued draw, one a line
//   screen ma1 shown 1         a loaded screen, shown or hidden, its shows
//   caption Label33 あなたのターンです
//   fore Label33 255           a 24-bit colour or buttonface
//   picture Image11 da1.t(3)   a design-time holder, or empty for none
//   enabled Command1 1
//   visible Frame5 0
//   timer Timer1 1 124000      enabled, and when armed the moment it falls due
//   part pace 1                a part's heading and the number of its lines
//   pace 4
//   check 8c1f0e2b6a7d9f31     FNV-1a of everything before this line
//
// Texts are written with \\, \n, \r and \xHH for the bytes that are not
// printable UTF-8, so every line is one line of UTF-8 text.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/desktop.h"

namespace ui {

// A file refused or not written: what() says what is wrong with it (in
// English, for the driver and the log); reason() is the kind of fault, for
// the player's own words.
class SaveError : public std::runtime_error {
 public:
  enum class Reason {
    NotASave,    // not a saved game of this game at all
    Newer,       // from a newer version of the game
    Truncated,   // cut short
    Damaged,     // its check does not match its contents
    TooLarge,    // larger than any saved game, or too many or too long lines
    Invalid,     // a good check, but what it holds is not a game
    Unreadable,  // the file cannot be read
    Unwritable,  // the file cannot be written
    DiskFull,    // no room left to write it
  };
  explicit SaveError(const std::string& what, Reason reason = Reason::Invalid)
      : std::runtime_error(what), reason_(reason) {}
  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

// The format written; older ones are read through their migrations.
inline constexpr int kSaveFormat = 1;
// No save of a real game comes near these; a larger file is refused unread,
// and one of more or longer lines, or more parts, is refused before any of
// it is kept.
inline constexpr std::size_t kSaveLimit = 4 * 1024 * 1024;
inline constexpr std::size_t kSaveLines = 256 * 1024;
inline constexpr std::size_t kSaveLineLength = 64 * 1024;
inline constexpr std::size_t kSaveParts = 32;

// The running game as the text of a save file. Call it between events.
std::string saveGame(const Desktop& desktop);
// Replaces the running game by the one in `text`, which continues exactly as
// the saved game would have. Reads and checks all of it first: a file that
// is not sound throws SaveError and leaves the running game as it was.
void loadGame(Desktop& desktop, std::string_view text);

// Reads and checks `text` as loadGame does, changing nothing, and returns the
// lines of its part `part` (none when it has none). Throws SaveError.
std::vector<std::string> readSavePart(Desktop& desktop, std::string_view text,
                                      const std::string& part);

// The check line's value for the text before it.
std::string saveCheck(std::string_view text);

// The same on files; both throw SaveError with a reason (the caller names the
// file). The save is written atomically (ui/atomic_file.h): a failure leaves
// the file at `path` as it was. `beforeRename` runs once the new file is
// whole, just before it replaces the old one.
void saveGameFile(const Desktop& desktop, const std::string& path,
                  const std::function<void()>& beforeRename = {});
void loadGameFile(Desktop& desktop, const std::string& path);
// The bytes of a file of at most kSaveLimit bytes.
std::string readSaveFile(const std::string& path);

}  // namespace ui
