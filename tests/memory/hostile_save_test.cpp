// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile saves with a good check: the loader reads them within bounds. Every
// allocation of this program is counted, so the peak of the heap while a file
// loads is known to the byte.

#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "support/recorded_program.h"
#include "screens/program.h"
#include "ui/save_game.h"

namespace {

std::atomic<std::size_t> live{0}, peak{0};

void* counted(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  const std::size_t now = live += malloc_usable_size(block);
  for (std::size_t high = peak; now > high && !peak.compare_exchange_weak(high, now);) {
  }
  return block;
}

void released(void* block) {
  if (!block) return;
  live -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* block) noexcept { released(block); }
void operator delete[](void* block) noexcept { released(block); }
void operator delete(void* block, std::size_t) noexcept { released(block); }
void operator delete[](void* block, std::size_t) noexcept { released(block); }

namespace {

constexpr std::size_t kMB = 1024 * 1024;

// A save of a game just begun, with `extra` lines put before its check and
// the check made again.
std::string hostile(const std::string& extra) {
  RecordedProgram program;
  program.seed(2);
  program.run([&] { program.start(); });
  std::string text = ui::saveGame(program);
  text.erase(text.rfind("check "));
  // The game's own record, empty so far, gives way to one of the extra lines.
  if (extra.starts_with("part record ")) text.erase(text.find("part record 0\n"), 14);
  text += extra;
  return text + "check " + ui::saveCheck(text) + "\n";
}

std::string repeated(const std::string& line, std::size_t times) {
  std::string text;
  text.reserve(line.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += line;
  return text;
}

// The heap's peak above what it held before, while `text` loads into a
// program made beforehand; whether it was accepted.
std::pair<std::size_t, bool> loadPeak(const std::string& text) {
  RecordedProgram program;
  const std::size_t before = live;
  peak = before;
  bool accepted = true;
  try {
    ui::loadGame(program, text);
  } catch (const ui::SaveError&) {
    accepted = false;
  }
  return {peak - before, accepted};
}

TEST(HostileSaves, LoadOrAreRefusedWithinAFewTimesTheirSize) {
  const std::size_t room = ui::kSaveLimit - 4096;  // beside the game itself
  struct Case {
    const char* what;
    std::string extra;
    bool accepted;
  };
  const Case cases[] = {
      {"millions of blank lines", std::string(room, '\n'), false},
      {"an unknown part of them",
       "part junk " + std::to_string(room) + "\n" + std::string(room, '\n'), false},
      {"an unknown part of blank lines as many as a file may hold",
       "part junk " + std::to_string(ui::kSaveLines - 300) + "\n" +
           std::string(ui::kSaveLines - 300, '\n'),
       true},
      {"the record of blank lines as many as a file may hold",
       "part record " + std::to_string(ui::kSaveLines - 300) + "\n" +
           std::string(ui::kSaveLines - 300, '\n'),
       false},
      {"the record of as many events as a file may hold",
       "part record " + std::to_string(ui::kSaveLines - 300) + "\n" +
           repeated("fall 1230 1 3\n", ui::kSaveLines - 300),
       true},
      {"the record of as many messages as the file's size allows",
       "part record " + std::to_string(room / 160) + "\n" +
           repeated("message 1230 1 3 " + std::string(48, 'w') + "あいうえおかきくけこさしすせそ" +
                        std::string(48, 'w') + "\n",
                    room / 160),
       true},
      {"one line of megabytes", "part junk 1\n" + std::string(room - 20, 'x') + "\n", false},
      {"a caption as long as a line may be",
       "part junk 1\n" + std::string(ui::kSaveLineLength, 'x') + "\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = hostile(c.extra);
    ASSERT_LE(text.size(), ui::kSaveLimit);
    const auto [used, accepted] = loadPeak(text);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_LT(used, 64 * kMB) << used / kMB << " MB";
    // The game itself takes its screens whatever the file; beyond them the
    // loader keeps a few times the file at most.
    EXPECT_LT(used, 2 * kMB + 10 * text.size()) << used << " bytes for a file of " << text.size();
    std::printf("  %-60s %8zu bytes: peak %6.1f MB (%s)\n", c.what, text.size(), double(used) / kMB,
                accepted ? "loaded" : "refused");
  }
}

}  // namespace
