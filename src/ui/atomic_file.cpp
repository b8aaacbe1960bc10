// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ui {

namespace {

// The most one write call takes.
constexpr std::size_t kChunk = 1024 * 1024;

WriteFault& fault() {
  static WriteFault injected;
  return injected;
}

const char* stepText(WriteStep step) {
  switch (step) {
    case WriteStep::Create:
      return "cannot be created";
    case WriteStep::Write:
      return "cannot be written";
    case WriteStep::Sync:
      return "cannot be synced to the disk";
    case WriteStep::Close:
      return "cannot be closed";
    case WriteStep::Rename:
      return "cannot be replaced";
    case WriteStep::SyncFolder:
      return "its folder cannot be synced";
  }
  return "cannot be written";
}

// The injected failure of `step`, if any: errno is set to it.
bool injected(WriteStep step) {
  if (!fault()) return false;
  if (const int error = fault()(step)) {
    errno = error;
    return true;
  }
  return false;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

WriteError::WriteError(WriteStep step, int error)
    : std::runtime_error(std::string(stepText(step)) + ": " + std::strerror(error)),
      step_(step),
      error_(error) {}

void setWriteFault(WriteFault injected) { fault() = std::move(injected); }

void writeFileAtomically(const std::string& path, std::string_view text,
                         const std::function<void()>& beforeRename) {
  // A name of its own, so that two writers never share the new file.
  std::string temporary = path + ".tmp-XXXXXX";
  const int fd = injected(WriteStep::Create) ? -1 : ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) throw WriteError(WriteStep::Create, errno);
  const auto fail = [&](WriteStep step, bool open) {
    const int error = errno;
    if (open) ::close(fd);
    ::unlink(temporary.c_str());
    throw WriteError(step, error);
  };
  // mkostemp makes the file private; a save is as readable as any other file.
  if (::fchmod(fd, 0644) != 0) fail(WriteStep::Create, true);
  for (std::size_t done = 0; done < text.size();) {
    const std::size_t chunk = std::min(text.size() - done, kChunk);
    const ssize_t written =
        injected(WriteStep::Write) ? -1 : ::write(fd, text.data() + done, chunk);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) fail(WriteStep::Write, true);
    if (written == 0) {
      errno = EIO;
      fail(WriteStep::Write, true);
    }
    done += static_cast<std::size_t>(written);
  }
  if (injected(WriteStep::Sync) || ::fsync(fd) != 0) fail(WriteStep::Sync, true);
  // The last flush: some file systems report a failed write only here.
  if (injected(WriteStep::Close) || ::close(fd) != 0) fail(WriteStep::Close, false);
  if (beforeRename) {
    try {
      beforeRename();
    } catch (...) {
      ::unlink(temporary.c_str());
      throw;
    }
  }
  if (injected(WriteStep::Rename) || ::rename(temporary.c_str(), path.c_str()) != 0)
    fail(WriteStep::Rename, false);
  // The rename itself lasts only once the folder is synced. The new file is
  // whole in place by now; a failure here still says the save may not last.
  const int error = injected(WriteStep::SyncFolder) ? errno : syncFolder(folderOf(path));
  if (error != 0) throw WriteError(WriteStep::SyncFolder, error);
}

int syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

}  // namespace ui
