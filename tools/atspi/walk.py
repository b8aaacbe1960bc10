#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks the running game's accessibility tree as a screen reader finds it.

Run by tools/atspi/check, which starts the game on its own display and bus.
Plays through the keys (xdotool) what a screen reader user does: the main
screen, Tab, the end of a step, the attack map, the help and the chronicle,
and prints what the tree says at each point, with "ok" or "FAIL" per check.
Exits 1 when a check failed.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

GAME = "群星の年代記"
failed = []
heard = []


def check(what, good, detail=""):
    print(("ok   " if good else "FAIL ") + what + (f": {detail}" if detail else ""), flush=True)
    if not good:
        failed.append(what)


def pump(seconds):
    """Lets the bus deliver events for a while."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "120", *keys], check=True)
    pump(0.6)


def role(obj):
    return obj.getRoleName()


def children(obj):
    try:
        return [c for c in obj if c is not None]
    except Exception:
        return []


def walk(obj, depth=0):
    yield obj, depth
    for child in children(obj):
        yield from walk(child, depth + 1)


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for a in children(desktop):
        if a.name == "gunsei":
            return a
    return None


def frames():
    a = app()
    return [(role(f), f.name) for f in children(a)] if a else []


def named(name):
    """Whether a top-level object of the game has the name."""
    return any(n == name for _, n in frames())


def wait(what, test, seconds=120):
    end = time.time() + seconds
    while time.time() < end:
        try:
            found = test()
        except Exception:
            found = None
        if found:
            return found
        pump(0.3)
    check(what, False, "timed out")
    sys.exit(1)


def game_frame():
    a = app()
    for f in children(a) if a else []:
        if f.name == GAME or f.name.startswith(GAME + " "):
            return f
    return None


def status_bar():
    for obj, _ in walk(game_frame()):
        if role(obj) == "status bar":
            return obj
    return None


def focused():
    for obj, _ in walk(game_frame()):
        if obj.getState().contains(pyatspi.STATE_FOCUSED):
            return obj
    return None


def key_binding(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return ""
    return action.getKeyBinding(0) if action.nActions > 0 else ""


def dump(title):
    print(f"--- the tree: {title}")
    for obj, depth in walk(game_frame()):
        if role(obj) in ("frame", "dialog", "panel", "push button", "status bar", "filler"):
            if role(obj) == "panel" and not obj.name:
                continue
            extra = ""
            if role(obj) == "push button":
                states = obj.getState()
                extra = f" [{key_binding(obj)}]" + (
                    "" if states.contains(pyatspi.STATE_ENABLED) else " (disabled)")
            if role(obj) == "status bar" or showing(obj):
                print("  " * depth + f"{role(obj)} \"{obj.name}\"{extra}")


def check_tree(title, panes):
    dump(title)
    top = [(r, n) for r, n in frames()]
    check(f"{title}: the top level is the frame {GAME}",
          any(r == "frame" and n.startswith(GAME) for r, n in top), str(top))
    check(f"{title}: no filler at the top", all(r != "filler" for r, _ in top), str(top))
    frame = game_frame()
    layers = [(role(c), c.name) for c in children(frame) if showing(c) and role(c) in
              ("panel", "dialog")]
    check(f"{title}: the screens shown", layers == panes, str(layers))
    windows = [(role(o), o.name) for o, _ in walk(frame) if role(o) in ("frame", "dialog")]
    check(f"{title}: no window named Form1 or \"\"",
          all(n and n != "Form1" for _, n in windows), str(windows))
    unnamed = [o for o, _ in walk(frame) if role(o) == "push button" and showing(o) and not o.name]
    check(f"{title}: every button named", not unnamed, str(len(unnamed)))


def on_event(event):
    source = event.source
    try:
        name = source.name
        r = role(source)
    except Exception:
        name, r = "?", "?"
    heard.append((event.type, r, name, event.any_data))


def main():
    pyatspi.Registry.registerEventListener(
        on_event, "object:property-change:accessible-name", "object:text-changed",
        "object:state-changed:focused")
    wait("the game starts", game_frame, 60)
    key("space")  # the opening: any key
    wait("the nations", lambda: any(r == "panel" and n == "国の選択"
                                    for r, n in [(role(c), c.name)
                                                 for c in children(game_frame())]), 30)
    key(*["Up"] * 9, "Return")  # カイ武装団
    key("plus", "plus", "plus")  # ×8: the sweep comes to the player soon
    wait("the player's step", lambda: status_bar() and status_bar().name == "あなたのターンです")
    pump(1)

    check_tree("the main screen", [("panel", GAME)])
    commands = [o for o, _ in walk(game_frame()) if role(o) == "push button" and showing(o)
                and o.name not in ("",)]
    bound = {o.name: key_binding(o) for o in commands}
    print("--- the commands' keys:", bound)
    check("all fourteen commands bound to keys",
          len([k for k in bound.values() if k]) == 14, str(len(bound)))

    key("Tab")
    f = focused()
    check("after Tab the focused object is a named push button",
          f is not None and role(f) == "push button" and bool(f.name),
          f"{role(f)} \"{f.name}\"" if f else "none")

    heard.clear()
    before = status_bar().name
    key("e")  # ターン終了
    pump(2)
    now = status_bar().name
    check("after E the status line no longer reads あなたのターンです",
          before == "あなたのターンです" and now != "あなたのターンです", now)
    told = [h for h in heard if h[1] == "status bar"]
    print("--- told of the status line:", told[:6])
    check("the status line's change is told", bool(told))

    wait("the player's next step", lambda: status_bar().name == "あなたのターンです")
    key("w")  # 軍事行動
    wait("the attack map", lambda: any(c.name == "軍事行動" and showing(c)
                                       for c in children(game_frame())), 20)
    check_tree("the attack map", [("panel", "軍事行動")])
    key("Left")
    f = focused()
    check("an arrow puts the focus on a territory",
          f is not None and role(f) == "push button" and bool(f.name),
          f"{role(f)} \"{f.name}\"" if f else "none")
    key("Return")
    pump(1)
    print("--- the attack map after Enter:",
          [o.name for o, _ in walk(game_frame()) if role(o) == "label" and showing(o)][:12])
    key("Escape")

    key("F1")
    wait("the help opens", lambda: named("ヘルプ"), 10)
    print("--- the top level with the help:", frames())
    key("Escape")
    pump(1)
    check("Esc closes the help", not named("ヘルプ"), str(frames()))

    key("ctrl+h")
    wait("the chronicle opens", lambda: named("年代記"), 10)
    print("--- the top level with the chronicle:", frames())
    key("Escape")
    pump(1)
    check("Esc closes the chronicle", not named("年代記"), str(frames()))
    key("ctrl+h")
    wait("the chronicle opens again", lambda: named("年代記"), 10)
    key("ctrl+h")
    pump(1)
    check("Ctrl+H closes the chronicle it opened", not named("年代記"), str(frames()))

    print("FAILED: " + ", ".join(failed) if failed else "all checks passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
