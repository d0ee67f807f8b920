#!/usr/bin/env python3
"""Lists the skill classes that no run of the sample game cast.

skill_classes.py [--counts] [LOG_OR_FOLDER...]
  Reads the battle lines "battle: side S slot N casts skill ID (CLASS)" of the client runs' logs
  (the files given, and every *.log below the folders given; by default the work folders the
  client_* CTests keep in build/dev/tests, less those of battle/ and battle_view/, whose runs play
  battle files rather than the sample game) and names each skill id of 1 to 76 that has a class
  (48 has none) and was never cast. A passive that works without a cast of its own is counted by
  its line "... as a passive", and a cast through a copy ("..., copied by its skill ID") for the
  class that copied. With --counts it also prints each class's casts ("ID:CASTS ..."). Exits 1
  when one is missing, 2 when no log holds a battle line.
Run it after the client runs, e.g. ctest --preset dev -R client_ -j 8; then tests/tours/skill_classes.py.
The all-classes golden battles, counted the same way (test_golden checks that each class casts):
  build/dev/battle/battle_driver tests/fixtures/battle/golden/skills_all_classes_*.json 2>/tmp/all.log
  tests/tours/skill_classes.py --counts /tmp/all.log
"""
import os
import re
import sys

CAST = re.compile(r"battle: side \d+ slot \d+ casts skill (\d+) \((\w+)\)(?:, copied by its skill (\d+))?")
CLASSES = [n for n in range(1, 77) if n != 48]


def logs(paths):
    for path in paths:
        if os.path.isdir(path):
            for base, _, files in os.walk(path):
                for name in sorted(files):
                    if name.endswith(".log"):
                        yield os.path.join(base, name)
        elif os.path.isfile(path):
            yield path


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    tests = os.path.join(root, "build", "dev", "tests")
    battle_files = ("battle", "battle_view")
    default = [os.path.join(tests, d) for d in sorted(os.listdir(tests)) if d not in battle_files] \
        if os.path.isdir(tests) else []
    counts = "--counts" in argv
    argv = [a for a in argv if a != "--counts"]
    paths = argv or default
    cast, seen_in, times = {}, {}, {}
    read = 0
    for path in logs(paths):
        read += 1
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = CAST.search(line)
                if m:
                    skill = int(m.group(3) or m.group(1))
                    cast.setdefault(skill, m.group(2))
                    times[skill] = times.get(skill, 0) + 1
                    seen_in.setdefault(skill, set()).add(os.path.relpath(path, root))
    if not cast:
        print(f"skill classes: no battle line in {read} logs")
        return 2
    missing = [n for n in CLASSES if n not in cast]
    print(f"skill classes: {len(CLASSES) - len(missing)} of {len(CLASSES)} cast in {read} logs")
    if counts:
        print("casts per class: " + " ".join(f"{n}:{times[n]}" for n in CLASSES if n in times))
    if missing:
        print("never cast: " + " ".join(str(n) for n in missing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
