// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one way the game writes a file it must not lose: the text goes to a new
// file beside the target, every write, the close and the sync checked, and
// only then is it renamed over the target and the folder synced. A failure of
// any step before the rename leaves the target exactly as it was.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ui {

// The steps of a write, in their order.
enum class WriteStep { Create, Write, Sync, Close, Rename, SyncFolder };

// A step that failed: what() names the step and the system's reason, error()
// is its errno (ENOSPC for a full disk).
class WriteError : public std::runtime_error {
 public:
  WriteError(WriteStep step, int error);
  WriteStep step() const { return step_; }
  int error() const { return error_; }

 private:
  WriteStep step_;
  int error_;
};

// Writes `text` to `path`. `beforeRename` runs once the new file is whole on
// the disk, just before it replaces the target (the autosave moves the one
// before aside there). Throws WriteError.
void writeFileAtomically(const std::string& path, std::string_view text,
                         const std::function<void()>& beforeRename = {});

// Makes the entries of `folder` (a rename) last on the disk: 0, or the
// errno of the failure.
int syncFolder(const std::string& folder);

// For tests: a fault called before every step (and before each write call),
// returning the errno that step fails with, or 0 to let it run. Null clears it.
using WriteFault = std::function<int(WriteStep)>;
void setWriteFault(WriteFault fault);

}  // namespace ui
