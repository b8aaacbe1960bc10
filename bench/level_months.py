#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How the levels move a random player's fortunes, through the script driver.

Each seed makes one random player: a nation, then a list of moves (waits and
clicks on anything a player could click, quitting left out) that it plays
blind, since the driver ignores a click on what is not shown or enabled. The
same player plays the same moves at every level, for MONTHS months, and the
measure is its territory-months: the territories it held at the close of
each month, summed (a fallen nation holds none). It prints each seed's
measure and the total per level, and checks that the levels order
easy > normal > hard by at least 10 % each, that a game at normal answers
exactly as one without a level, and that a game at hard saved halfway and
loaded goes on exactly as the one never interrupted.

    bench/level_months.py build/bench/gunsei-drive [SEEDS] [MONTHS]
"""

import os
import random
import subprocess
import sys
import tempfile

LEVELS = ("easy", "normal", "hard")

CLICKS = (
    [("ma1", "Command%d" % n) for n in range(1, 16) if n != 11]
    + [("kin", "Command%d" % n) for n in range(1, 9)]
    + [("ma3", "s%d" % n) for n in range(35)]
    + [("ma3", "Command%d" % n) for n in range(1, 15)]
    + [("ma4", "Command%d" % n) for n in (1, 2)]
    + [("ma6", "x%d" % n) for n in range(35)]
    + [("ma6", "Command%d" % n) for n in [36] + list(range(41, 53))]
    + [("ma2", "Command%d" % n) for n in [1, 2, 3, 4, 5, 11, 12, 13, 14, 15]]
)
CLOSES = ("kin", "ma3", "ma4", "ma6")


def moves(seed, months):
    """The player's script: its choice of nation, then its moves."""
    rng = random.Random(seed)
    lines = ["seed %d" % seed, "start", "tick 2500", "click op1 Image1"]
    lines += ["click op2 Command1"] * rng.randrange(26)
    lines += ["click op2 Command3"]
    # Enough moves for the months asked, whatever the player spends on its steps.
    for _ in range(months * 400):
        roll = rng.random()
        if roll < 0.5:
            lines.append("tick %d" % rng.randrange(50, 2050))
        elif roll < 0.52:
            lines.append("close %s" % rng.choice(CLOSES))
        else:
            lines.append("click %s %s" % rng.choice(CLICKS))
    return lines


def territory_months(driver, seed, level, months):
    script = ["difficulty " + level] + moves(seed, months)
    # The history is asked every few moves, since a defeat ends the program
    # and the record with it: the last answer before "ended" counts, and a
    # fallen nation holds nothing from then on.
    begun = script.index("click op2 Command3") + 1
    lines = script[:begun] + ["get ma1 mm"]
    for n, line in enumerate(script[begun:]):
        lines.append(line)
        if n % 50 == 49:
            lines += ["echo ---", "history"]
    lines += ["echo ---", "history", "echo ---"]
    run = subprocess.run([driver], input="\n".join(lines) + "\n", text=True,
                         capture_output=True, check=False)
    if run.returncode != 0:
        raise SystemExit("seed %d, %s: exit %d: %s" % (seed, level, run.returncode, run.stderr))
    out = run.stdout.split("\n")
    player = int(out[0])
    last, block = [], None
    for line in out[1:]:
        if line == "---":
            if block is not None:
                last = block
            block = []
        elif line == "ended":
            break
        elif line and block is not None:
            block.append(line.split())
    return sum(int(month[2 + player]) for month in last[:months])


def run_script(driver, lines):
    run = subprocess.run([driver], input="\n".join(lines) + "\n", text=True,
                         capture_output=True, check=False)
    return run.returncode, run.stdout


def normal_is_default(driver, seed, months):
    """Whether the script at normal answers exactly as without a level."""
    script = moves(seed, months) + ["history", "get ma1 Label33", "now"]
    return run_script(driver, ["difficulty normal"] + script) == run_script(driver, script)


def hard_save_goes_on(driver, seed, months, folder):
    """Whether a hard game saved midway and loaded goes on as the whole one."""
    script = ["difficulty hard"] + moves(seed, months)
    half = len(script) // 2
    path = os.path.join(folder, "hard-%d.save" % seed)
    end = ["history", "get ma1 Label33", "now"]
    whole = run_script(driver, script[:half] + ["save " + path] + script[half:] + end)
    if whole[1].rstrip("\n").endswith("ended") and not os.path.exists(path):
        return True  # over before the save: nothing to compare
    loaded = run_script(driver, ["load " + path] + script[half:] + end)
    return whole == loaded


def main():
    driver = sys.argv[1]
    seeds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    months = int(sys.argv[3]) if len(sys.argv) > 3 else 36
    totals = dict.fromkeys(LEVELS, 0)
    print("seed " + " ".join("%7s" % level for level in LEVELS))
    for seed in range(1, seeds + 1):
        row = [territory_months(driver, seed, level, months) for level in LEVELS]
        for level, value in zip(LEVELS, row):
            totals[level] += value
        print("%4d " % seed + " ".join("%7d" % value for value in row), flush=True)
    print("all  " + " ".join("%7d" % totals[level] for level in LEVELS))
    checked = range(1, min(seeds, 10) + 1)
    same = all(normal_is_default(driver, seed, months) for seed in checked)
    print("normal answers as the game without a level (%d seeds): %s" %
          (len(checked), "yes" if same else "NO"))
    with tempfile.TemporaryDirectory() as folder:
        goes_on = all(hard_save_goes_on(driver, seed, months, folder) for seed in checked)
    print("hard saved midway goes on as the whole game (%d seeds): %s" %
          (len(checked), "yes" if goes_on else "NO"))
    easy, normal, hard = (totals[level] for level in LEVELS)
    ordered = easy >= normal * 1.1 and normal >= hard * 1.1
    print("easy/normal %.2f, normal/hard %.2f: %s" %
          (easy / max(normal, 1), normal / max(hard, 1), "ordered" if ordered else "NOT ordered"))
    return 0 if ordered and same and goes_on else 1


sys.exit(main())
