#!/usr/bin/env python3
"""Fails when a library includes a header of another library it does not declare.

check_declared.py SOURCE_DIR BUILD_DIR GRAPH.dot
  BUILD_DIR holds compile_commands.json (which source builds into which target); GRAPH.dot is
  `cmake --graphviz` output (what each target declares). A use of the engine's base counts as
  declared through any library that brings it.
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_cycles import read_graph  # noqa: E402

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
OBJECT = re.compile(r"CMakeFiles/([^/]+)\.dir/")
# Header folders searched the engine's way ("cocos2d.h", "cocos-ext.h").
ENGINE_DIRS = ("engine", "engine/extensions")
LENIENT = {"engine_base"}


def source_targets(source_dir, build_dir):
    """Project-relative path of each compiled source -> its target."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        commands = json.load(f)
    out = {}
    for c in commands:
        m = OBJECT.search(c.get("output") or c["command"])
        path = os.path.relpath(c["file"], source_dir)
        if m and not path.startswith(("..", "tests/", "bench/")):
            out[path] = m.group(1)
    return out


def header_targets(sources):
    """A header belongs to the target of its own .cpp, else to the target most of its folder's
    sources build into."""
    by_dir = {}
    for path, target in sources.items():
        by_dir.setdefault(os.path.dirname(path), []).append(target)
    out = {}
    for path, target in sources.items():
        stem = os.path.splitext(path)[0]
        out[stem + ".h"] = target
    return out, {d: max(set(ts), key=ts.count) for d, ts in by_dir.items()}


SHAPE = re.compile(r'^\s*"node\d+"\s*\[\s*label\s*=\s*"([^"]*)",\s*shape\s*=\s*(\w+)')
LIBRARY_SHAPES = {"octagon", "pentagon"}  # static and interface libraries; executables are checked no further


def libraries(dot_text):
    return {m.group(1) for m in map(SHAPE.match, dot_text.splitlines()) if m and m.group(2) in LIBRARY_SHAPES}


def base_headers(source_dir):
    """The headers the engine's base umbrella reaches: they belong to the base."""
    seen, todo = set(), ["engine/cocos2d_base.h"]
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        with open(os.path.join(source_dir, path), errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                header = m and resolve(source_dir, path, m.group(1))
                if header:
                    todo.append(header)
    return seen


def resolve(source_dir, including, name):
    for base in (os.path.dirname(including), "", *ENGINE_DIRS):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(source_dir, candidate)):
            return candidate
    return None


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir, build_dir, dot = argv[1:4]
    with open(dot) as f:
        text = f.read()
    graph = read_graph(text)
    checked = libraries(text)
    sources = source_targets(source_dir, build_dir)
    own_header, folder_target = header_targets(sources)
    for header in base_headers(source_dir):
        own_header.setdefault(header, "engine_base")

    def target_of(path):
        if path in sources:
            return sources[path]
        if path in own_header:
            return own_header[path]
        d = os.path.dirname(path)
        while d not in folder_target and d:
            d = os.path.dirname(d)
        return folder_target.get(d)

    def closure(target, seen=None):
        seen = set() if seen is None else seen
        for dep in graph.get(target, []):
            if dep not in seen:
                seen.add(dep)
                closure(dep, seen)
        return seen

    files = set(sources)
    for path in list(sources):
        for root, _, names in os.walk(os.path.join(source_dir, os.path.dirname(path))):
            rel = os.path.relpath(root, source_dir)
            files.update(os.path.normpath(os.path.join(rel, n)) for n in names if n.endswith(".h"))
            break
    problems = set()
    for path in sorted(files):
        user = target_of(path)
        if user not in checked:
            continue
        with open(os.path.join(source_dir, path), errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                if not m:
                    continue
                header = resolve(source_dir, path, m.group(1))
                used = header and target_of(header)
                if not used or used == user:
                    continue
                declared = graph.get(user, [])
                if used in declared or (used in LENIENT and used in closure(user)):
                    continue
                problems.add(f"{user} uses {used} undeclared ({path} includes {header})")
    for p in sorted(problems):
        print(p)
    if problems:
        return 1
    print(f"declared dependencies: {len(files)} files, every library's uses declared")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
