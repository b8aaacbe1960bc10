// SPDX-License-Identifier: GPL-3.0-or-later
// The atomic writer with each of its steps made to fail: the target stays
// exactly as it was, nothing is left beside it, and the failure is told.

#include "ui/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "screens/program.h"
#include "ui/save_game.h"

namespace {

namespace fs = std::filesystem;

// Reads a whole file as bytes; a missing file reads as an empty string, which the first test
// relies on.
std::string contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Each test gets its own temporary folder, named by process id and test name, so tests and
// concurrent runs do not share files. TearDown clears the fault hook before removing the folder,
// so a failing test cannot leave faults behind for the next.
class AtomicFile : public ::testing::Test {
 protected:
  void TearDown() override {
    ui::setWriteFault(nullptr);
    fs::remove_all(folder);
  }
  // The names in the folder.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
      found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }

  // Made while the fixture is built, once leftovers of an earlier run with the same name are
  // removed; it is declared before target, which is built from it.
  const fs::path folder = [] {
    const fs::path made = fs::temp_directory_path() /
                          ("gunsei-atomic-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(made);
    fs::create_directories(made);
    return made;
  }();
  const std::string target = (folder / "game.save").string();
};

TEST_F(AtomicFile, WritesTheWholeTextReadableByAll) {
  const std::string text(3 * 1024 * 1024 + 5, 'x');  // more than one write call takes
  bool whole = false;
  // A missing target reads as empty, so this records whether the new text was still unrenamed when
  // the callback ran.
  ui::writeFileAtomically(target, text, [&] { whole = contents(target).empty(); });
  EXPECT_TRUE(whole) << "the old target is still in place while beforeRename runs";
  EXPECT_TRUE(contents(target) == text);
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The folder must then hold only the target, so the temporary file was renamed and not left
  // beside it.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(names(), std::vector<std::string>{"game.save"});
}

// For every failing step, over an existing save and with no file at all, the write must throw a
// WriteError naming that step and errno. The callback given to the writer must run only in the
// rename case, and the folder must end holding exactly what it held before.
TEST_F(AtomicFile, AFailedStepLeavesTheTargetAsItWasAndIsTold) {
  struct Case {
    ui::WriteStep step;
    int error;
    int nth;  // the step's call that fails (writes are called again and again)
  };
  const Case cases[] = {
      {ui::WriteStep::Create, EACCES, 1}, {ui::WriteStep::Write, ENOSPC, 1},
      {ui::WriteStep::Write, ENOSPC, 3},  {ui::WriteStep::Write, EIO, 2},
      {ui::WriteStep::Sync, EIO, 1},      {ui::WriteStep::Close, EDQUOT, 1},
      {ui::WriteStep::Rename, EXDEV, 1},
  };
  const std::string text(64, 'n');
  for (const bool existed : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("step " + std::to_string(static_cast<int>(c.step)) + " call " +
                   std::to_string(c.nth) + (existed ? ", over a save" : ", a new file"));
      fs::remove(target);
      if (existed) std::ofstream(target) << "the good old save\n";
      int calls = 0;
      // The hook returns an errno for a step to fail with, or 0 to let it pass. Counting calls
      // lets a later write fail: for Write, ENOSPC, 3 with the large text, two writes pass and the
      // third fails.
      ui::setWriteFault([&](ui::WriteStep step) {
        if (step != c.step) return 0;
        // Writes fail only after the first ones went through: a disk filling up.
        return ++calls == c.nth ? c.error : 0;
      });
      bool renamed = false;
      // Only the write cases use the large text, so that there are several write calls to fail at.
      const std::string big(3 * 1024 * 1024, 'b');  // written in three calls
      try {
        ui::writeFileAtomically(target, c.step == ui::WriteStep::Write ? big : text,
                                [&] { renamed = true; });
        ADD_FAILURE() << "reported as written";
      } catch (const ui::WriteError& error) {
        EXPECT_EQ(error.step(), c.step);
        EXPECT_EQ(error.error(), c.error);
      }
      // Cleared before the next case installs its own hook.
      ui::setWriteFault(nullptr);
      EXPECT_EQ(renamed, c.step == ui::WriteStep::Rename);
      if (existed) {
        EXPECT_EQ(contents(target), "the good old save\n");
        EXPECT_EQ(names(), std::vector<std::string>{"game.save"});
      } else {
        EXPECT_TRUE(names().empty());
      }
    }
  }
}

// The folder sync fails after the rename, so the error is still thrown, yet the target already
// holds the new text whole and no temporary file is left.
TEST_F(AtomicFile, AFolderThatCannotBeSyncedIsToldWithTheNewFileWhole) {
  std::ofstream(target) << "old\n";
  ui::setWriteFault([](ui::WriteStep step) { return step == ui::WriteStep::SyncFolder ? EIO : 0; });
  EXPECT_THROW(ui::writeFileAtomically(target, "new\n"), ui::WriteError);
  EXPECT_EQ(contents(target), "new\n");
  EXPECT_EQ(names(), std::vector<std::string>{"game.save"});
}

// A started game is saved first, then every write fails with ENOSPC, EDQUOT or EIO. saveGameFile
// must report the first two as DiskFull and EIO as Unwritable, leave the earlier save byte for
// byte, and that save must still load afterwards.
TEST_F(AtomicFile, AFullDiskIsASaveErrorOfItsOwnAndTheSaveUntouched) {
  Program program;
  program.seed(3);
  program.run([&] { program.start(); });
  ui::saveGameFile(program, target);
  const std::string saved = contents(target);
  program.advance(5000);
  struct Case {
    int error;
    ui::SaveError::Reason reason;
  };
  for (const Case& c : {Case{ENOSPC, ui::SaveError::Reason::DiskFull},
                        Case{EDQUOT, ui::SaveError::Reason::DiskFull},
                        Case{EIO, ui::SaveError::Reason::Unwritable}}) {
    ui::setWriteFault(
        [&](ui::WriteStep step) { return step == ui::WriteStep::Write ? c.error : 0; });
    try {
      ui::saveGameFile(program, target);
      ADD_FAILURE() << "reported as saved";
    } catch (const ui::SaveError& error) {
      EXPECT_EQ(error.reason(), c.reason) << error.what();
    }
    EXPECT_EQ(contents(target), saved);
  }
  ui::setWriteFault(nullptr);
  Program loaded;
  EXPECT_NO_THROW(ui::loadGameFile(loaded, target));
  EXPECT_EQ(names(), std::vector<std::string>{"game.save"});
}

}  // namespace
