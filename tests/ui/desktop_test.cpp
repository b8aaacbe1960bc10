// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "support/tiny_program.h"

using tiny::Program;

// Referencing `one` through its call operator loads it, and loading alone does not show it.
// Editing captions on the loaded copy gives the unload below something to discard.
TEST(Screens, LoadOnFirstReferenceAndStartFreshAfterUnload) {
  Program program;
  EXPECT_FALSE(program.one.loaded());
  program.one().said.setCaption("changed");
  program.one().ticks.setCaption("7");
  EXPECT_EQ(program.one().loads.caption(), "1");  // Form_Load ran once
  EXPECT_FALSE(program.one().visible());

  // Unloading a loaded screen runs its unload handler once, so `unloads` counts real unloads only.
  program.one.unload();
  EXPECT_EQ(program.unloads, 1);
  EXPECT_FALSE(program.one.loaded());
  // This reference loads a fresh copy, so captions are back at their design values rather than
  // "changed" and "7".
  EXPECT_EQ(program.one().said.caption(), "兵 士 数");
  EXPECT_EQ(program.one().ticks.caption(), "0");
  // The fresh copy counts its own loads, so "1" here means its counter restarted rather than
  // reaching 2.
  EXPECT_EQ(program.one().loads.caption(), "1");
  // This unloads the copy reloaded above and raises `unloads` to 2.
  program.one.unload();
  program.one.unload();  // unloading what is not loaded does nothing
  EXPECT_EQ(program.unloads, 2);
}

// The `close` handler unloads the screen it belongs to while it is still running. The expected
// "still safe" on `one` shows the program keeps working after that.
TEST(Screens, AHandlerMayUnloadItsOwnScreen) {
  Program program;
  program.start();
  program.two.show();
  program.click(program.two().close);
  EXPECT_FALSE(program.two.loaded());
  EXPECT_EQ(program.one().said.caption(), "still safe");
  // Referencing `two` again loads a new copy, so `note` shows its design caption.
  EXPECT_EQ(program.two().note.caption(), "design");
}

TEST(Screens, ClicksReachOnlyShownEnabledShowingWidgets) {
  Program program;
  // `one` is loaded by this reference but not shown, so the click changes nothing.
  program.click(program.one().go);  // loaded but not shown
  EXPECT_EQ(program.one().said.caption(), "兵 士 数");
  program.start();
  // Neither click reaches its handler: `off` is expected not to react, and `inner` sits in a frame
  // that is hidden.
  program.click(program.one().off);
  program.click(program.one().inner);  // inside a hidden frame
  EXPECT_EQ(program.one().said.caption(), "兵 士 数");
  program.click(program.one().go);
  EXPECT_EQ(program.one().said.caption(), "clicked");
  // Once the frame `box` is visible, `inner` receives clicks.
  program.one().box.setVisible(true);
  program.click(program.one().inner);
  EXPECT_EQ(program.one().said.caption(), "inner");
}

// The `quit` handler ends the program. The screens are dropped without running their unload
// handlers, so `unloads` stays 0.
TEST(Screens, EndStopsTheHandlerAndClosesEverything) {
  Program program;
  program.start();
  program.two.show();
  program.click(program.two().quit);
  EXPECT_TRUE(program.ended());
  EXPECT_FALSE(program.one.loaded());
  EXPECT_FALSE(program.two.loaded());
  EXPECT_EQ(program.unloads, 0);  // the end runs no unload handler
}

TEST(Screens, CloseBoxFollowsTheScreensDesign) {
  Program program;
  program.start();
  program.two.show();
  program.two().note.setCaption("x");
  // The close box acts on each screen's own design: Cancel on `two` runs its cancel, and Quit on
  // `one` ends the program.
  program.closeBox(program.two());  // Cancel: the screen's own cancel unloads it
  EXPECT_FALSE(program.two.loaded());
  EXPECT_FALSE(program.ended());
  program.closeBox(program.one());  // Quit
  EXPECT_TRUE(program.ended());
}

// `slow` has a 500 ms interval. Enabled at 200 it is due at 700, and the extra enable keeps that
// schedule, so ticks come at 700, 1200, 1700 and 2200.
TEST(Timers, FireEveryIntervalWhileEnabled) {
  Program program;
  auto& one = program.one();
  program.advance(200);
  one.slow.setEnabled(true);  // due at 700
  program.advance(499);
  EXPECT_EQ(one.ticks.caption(), "0");
  program.advance(1);
  EXPECT_EQ(one.ticks.caption(), "1");
  one.slow.setEnabled(true);  // enabling an enabled timer changes nothing
  program.advance(500);
  EXPECT_EQ(one.ticks.caption(), "2");
  program.advance(1000);  // two more, one at a time, no pile-up
  EXPECT_EQ(one.ticks.caption(), "4");
  EXPECT_EQ(program.now(), 2200);
}

// Enabled at 0 and disabled at 400, `slow` never ticks. Re-enabling at 500 makes it due at 1000
// and then at 1500.
TEST(Timers, ReenablingStartsAFreshInterval) {
  Program program;
  auto& one = program.one();
  one.slow.setEnabled(true);
  program.advance(400);
  one.slow.setEnabled(false);
  program.advance(100);
  EXPECT_EQ(one.ticks.caption(), "0");
  one.slow.setEnabled(true);  // due 500 from now
  program.advance(499);
  EXPECT_EQ(one.ticks.caption(), "0");
  program.advance(1);
  EXPECT_EQ(one.ticks.caption(), "1");
  EXPECT_EQ(program.nextDue(), 1500);
}

TEST(Timers, SimultaneousTicksFireInDeclarationOrder) {
  Program program;
  auto& one = program.one();
  one.half.setEnabled(true);
  one.fast.setEnabled(true);
  program.advance(1000);
  // `half` was enabled first, yet `fast` fires first at each shared time. Firing order therefore
  // follows declaration, not enabling.
  EXPECT_EQ(one.order, "ffhffh");  // at 500 and 1000 `fast` is declared first
}

// Unloading drops the enabled timer, so nothing stays due. The later reference reloads `one` with
// its timer off, and `ticks` stays "0".
TEST(Timers, StopWhenTheirScreenIsUnloaded) {
  Program program;
  program.one().slow.setEnabled(true);
  program.one.unload();
  EXPECT_EQ(program.nextDue(), std::nullopt);
  program.advance(5000);
  EXPECT_EQ(program.one().ticks.caption(), "0");
}

TEST(WidgetArrays, AreIndexedAndRefuseOtherIndexes) {
  Program program;
  // `cells` has elements 0 and 1 only. An element's full name carries its index in parentheses.
  EXPECT_EQ(program.one().cells(1).caption(), "b");
  EXPECT_EQ(program.one().cells(1).fullName(), "cells(1)");
  EXPECT_THROW(program.one().cells(2), std::out_of_range);
  EXPECT_THROW(program.one().cells(-1), std::out_of_range);
}

TEST(Random, QueuedDrawsComeFirstAndFixedSeedsReplay) {
  // Both sources get the same seed 7, so after `a`'s queued 0.25 is drawn, their next 100 draws
  // match.
  ui::Random a, b;
  a.fix(7, [] { return 0; });
  b.fix(7, [] { return 0; });
  a.queue(0.25f);
  EXPECT_EQ(a.Rnd(), 0.25f);
  for (int i = 0; i < 100; ++i) {
    float x = a.Rnd();
    EXPECT_EQ(x, b.Rnd());
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, 1.0f);
  }
  a.queue(0.5f);
  // Reseeding leaves queued draws in place.
  a.Randomize();  // a reseed keeps the queue
  EXPECT_EQ(a.Rnd(), 0.5f);
  // A queued 1.0 comes back below 1, so every draw stays in [0, 1).
  a.queue(1.0f);  // clamped below 1
  EXPECT_LT(a.Rnd(), 1.0f);
}

TEST(Clock, StopsAtItsEndWhateverItIsGiven) {
  Program program;
  auto& one = program.one();
  // A negative step leaves the clock at 0.
  program.advance(-5);
  EXPECT_EQ(program.now(), 0);
  // Enabled at kEndOfTime - 600, `slow` is due at kEndOfTime - 100. It ticks once before the
  // oversized advance clamps at the end, and its next due time is that plus 500.
  program.advance(ui::Desktop::kEndOfTime - 600);
  one.slow.setEnabled(true);  // due 100 ms before the end
  program.advance(INT64_MAX);
  EXPECT_EQ(program.now(), ui::Desktop::kEndOfTime);
  EXPECT_EQ(program.timeLeft(), 0);
  EXPECT_EQ(one.ticks.caption(), "1");
  // Due past the end: the time still fits, the tick never comes.
  EXPECT_EQ(program.nextDue(), ui::Desktop::kEndOfTime + 400);
  one.slow.setEnabled(false);
  // `fast` enabled at the end is due after it, so it never fires and `order` stays empty.
  one.fast.setEnabled(true);
  program.advance(INT64_MAX);
  EXPECT_EQ(program.now(), ui::Desktop::kEndOfTime);
  EXPECT_EQ(one.ticks.caption(), "1");
  EXPECT_EQ(one.order, "");
}

namespace failing {

// Screens whose handlers fail as the game's own can, by a conversion that
// does not fit; `other` fails in its Form_Load.
class Program;

// The tests expect this conversion to throw ui::ConversionError, so every handler that calls it
// fails the same way.
void fail() { ui::CInt("40000"); }

// Every handler kind here can fail: clicks, an array click, a timer, the close box's cancel, and
// Form_Load and Form_Unload when the program's flags ask. `fine` is the one handler that succeeds.
class Bad : public ui::Screen {
 public:
  explicit Bad(Program& program);
  void Form_Load() override;
  void Form_Unload() override;
  void cancel() override { fail(); }

  ui::Label said{this, "said", {.caption = ""}};
  ui::Button go{this, "go", {.caption = "go"}, [] { fail(); }};
  ui::Button fine{this, "fine", {.caption = "fine"}, [this] { said.setCaption("fine"); }};
  ui::Button open{this, "open", {.caption = "open"}, [this] { openOther(); }};
  ui::WidgetArray<ui::Button> row{this, "row",
                                  std::vector<ui::ButtonDesign>{{.caption = "a"}, {.caption = "b"}},
                                  [](int) { fail(); }};
  // Disabled at design time; once enabled it is due 100 ms later.
  ui::Timer Timer1{this, "Timer1", {.interval = 100, .enabled = false}, [] { fail(); }};

 private:
  void openOther();
  Program& program_;
};

class Other : public ui::Screen {
 public:
  explicit Other(Program& program);
  void Form_Load() override { fail(); }
};

class Program : public ui::Desktop {
 public:
  void start() override { bad.show(); }
  ui::Slot<Bad, Program> bad{*this, "bad"};
  ui::Slot<Other, Program> other{*this, "other"};
  bool loadFails = false, unloadFails = false;
};

Bad::Bad(Program& program)
    : ui::Screen(program, "bad", {.close = ui::CloseBox::Cancel}), program_(program) {}
Other::Other(Program& program) : ui::Screen(program, "other", {}) {}
void Bad::Form_Load() {
  if (program_.loadFails) fail();
}
void Bad::Form_Unload() {
  if (program_.unloadFails) fail();
}
// Writes "opening" before showing `other`, whose Form_Load always fails.
void Bad::openOther() {
  said.setCaption("opening");
  program_.other.show();
}

}  // namespace failing

// Each case starts a new program and makes one handler fail. The failure must surface as
// ConversionError, and failedHandler() must hold "screen.name_Event", with "(index)" for an array
// element.
TEST(Handlers, AFailureGoesOnUnchangedAndNamesItsHandler) {
  struct Case {
    const char* handler;
    std::function<void(failing::Program&)> act;
  };
  const Case cases[] = {
      {"bad.go_Click", [](failing::Program& p) { p.click(p.bad().go); }},
      {"bad.row_Click(1)", [](failing::Program& p) { p.click(p.bad().row(1)); }},
      {"bad.Timer1_Timer",
       [](failing::Program& p) {
         p.bad().Timer1.setEnabled(true);
         p.advance(250);
       }},
      {"bad.cancel", [](failing::Program& p) { p.closeBox(p.bad()); }},
      {"other.Form_Load", [](failing::Program& p) { p.click(p.bad().open); }},
      {"bad.Form_Load",
       [](failing::Program& p) {
         // start() already loaded `bad`, so it is unloaded first so that show() must load it again
         // while loading fails.
         p.bad.unload();
         p.loadFails = true;
         // Wrapping the call in run() makes it an event, and that is where the failing handler
         // gets its name.
         p.run([&p] { p.bad.show(); });
       }},
      {"bad.Form_Unload",
       [](failing::Program& p) {
         p.unloadFails = true;
         p.run([&p] { p.bad.unload(); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    failing::Program program;
    program.run([&program] { program.start(); });
    EXPECT_THROW(c.act(program), ui::ConversionError);
    EXPECT_EQ(program.failedHandler(), c.handler);
    // Timer1 is due at 100 and fails there, so the 250 ms advance stops at 100 instead of reaching
    // 250.
    EXPECT_EQ(program.now(), c.handler == std::string("bad.Timer1_Timer") ? 100 : 0)
        << "the clock stops at the failed tick";
    // The game goes on: the next handler runs and clears the name.
    program.loadFails = program.unloadFails = false;
    // After the Form_Load case `bad` is not loaded; this loads and shows it again so `fine` can be
    // clicked.
    program.run([&program] { program.bad.show(); });
    program.click(program.bad().fine);
    EXPECT_EQ(program.bad().said.caption(), "fine");
    EXPECT_EQ(program.failedHandler(), "");
  }
}

// A failed Form_Unload leaves the screen loaded with its state intact, here "kept", and a later
// unload succeeds.
TEST(Handlers, AScreenWhoseUnloadFailedCanBeUnloadedLater) {
  failing::Program program;
  program.bad().said.setCaption("kept");
  program.unloadFails = true;
  EXPECT_THROW(program.bad.unload(), ui::ConversionError);
  EXPECT_EQ(program.bad().said.caption(), "kept");
  program.unloadFails = false;
  program.bad.unload();
  EXPECT_FALSE(program.bad.loaded());
}

TEST(Handlers, AScreenWhoseLoadFailedIsNotLoaded) {
  failing::Program program;
  program.loadFails = true;
  EXPECT_THROW(program.run([&program] { program.bad.show(); }), ui::ConversionError);
  EXPECT_EQ(program.failedHandler(), "bad.Form_Load");
  EXPECT_FALSE(program.bad.loaded());
  // With loads still failing, the reference `bad()` throws by itself before any click, and `bad`
  // stays unloaded.
  EXPECT_THROW(program.click(program.bad().open), ui::ConversionError);
  EXPECT_FALSE(program.bad.loaded());

  // Shown inside another handler, the failed screen is gone as well, and the
  // next reference loads it again.
  program.loadFails = false;
  program.run([&program] { program.bad.show(); });
  // The failure is in `other`'s Form_Load. `other` ends up not loaded, while `bad`, whose handler
  // showed it, stays shown.
  EXPECT_THROW(program.click(program.bad().open), ui::ConversionError);
  EXPECT_EQ(program.failedHandler(), "other.Form_Load");
  EXPECT_FALSE(program.other.loaded());
  EXPECT_TRUE(program.bad.shown());
  program.loadFails = true;
  program.bad.unload();
  // A bare reference that loads a screen fails when its Form_Load fails.
  EXPECT_THROW(program.bad(), ui::ConversionError);
  program.loadFails = false;
  EXPECT_NO_THROW(program.bad().said.setCaption("loaded again"));
  EXPECT_TRUE(program.bad.loaded());
}

TEST(Screens, TheCloseBoxOfAScreenNotShownDoesNothing) {
  Program program;
  // Loaded by reference but never shown, so neither close box below acts: `two` keeps "x" and Quit
  // on `one` does not end the program.
  program.two().note.setCaption("x");  // loaded, not shown
  program.closeBox(program.two());
  program.closeBox(program.one());
  EXPECT_EQ(program.two().note.caption(), "x");
  EXPECT_FALSE(program.ended());
}

// Watchers hear the rules' events at once, the end of every outermost event,
// and the end of the program, each in the order they were added.
TEST(Watchers, AreToldInOrderAfterOutermostEventsAndAtTheEnd) {
  // Appends each callback to one shared string, tagged with the watcher's name, so the test can
  // check their order.
  struct Log : ui::Watcher {
    std::string name;
    std::string* heard;
    Log(std::string n, std::string* h) : name(std::move(n)), heard(h) {}
    void told(const ui::GameEvent& event) override {
      *heard += name + "told" + std::to_string(event.detail) + " ";
    }
    void afterEvent() override { *heard += name + "after "; }
    void afterWake() override { *heard += name + "woke "; }
    void ending() override { *heard += name + "end "; }
  };
  Program program;
  std::string heard;
  Log a("a", &heard), b("b", &heard);
  program.addWatcher(&a);
  program.addWatcher(&b);
  // Adding a watcher a second time is ignored, so `a` hears each callback once.
  program.addWatcher(&a);  // once only
  // start() outside run() adds nothing to the log, as the expected string shows.
  program.start();
  program.run([&] {
    program.tell({.kind = ui::GameEvent::Kind::Command, .detail = 7});
    // Only the outer run() ends an event, so there is one pair of "after" entries.
    program.run([] {});  // a nested event ends nothing
  });
  program.woke();
  // After removal only `a` hears the end; the click that ends the program adds no "after" entries.
  program.removeWatcher(&b);
  program.two.show();
  program.click(program.two().quit);
  EXPECT_EQ(heard, "atold7 btold7 aafter bafter awoke bwoke aend ");
}
