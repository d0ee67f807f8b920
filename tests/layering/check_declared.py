#!/usr/bin/env python3
"""Fails when the folders and the library graph disagree.

check_declared.py SOURCE_DIR BUILD_DIR GRAPH.dot
  BUILD_DIR holds compile_commands.json (which source builds into which target); GRAPH.dot is
  `cmake --graphviz` output (what each target declares).

Three rules:
- one folder, one library: a folder whose CMakeLists.txt calls qor_library() is that library, with
  every source and header below it but those of a subfolder that is a library of its own; every
  compiled source builds into its folder's library (or, for an entry point, an executable);
- a library that includes a header of another declares it (a use of the engine's base counts as
  declared through any library that brings it);
- every library it declares of ours is used: some file of the library includes one of its headers.
check_declared.py --self-test checks the rules on a small tree of its own.
"""
import json
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_cycles import read_graph  # noqa: E402

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
OBJECT = re.compile(r"CMakeFiles/([^/]+)\.dir/")
LIBRARY_CALL = re.compile(r"^\s*qor_library\(\s*([A-Za-z0-9_]+)", re.M)
# Header folders searched besides the including file's and the top: the engine's way
# ("cocos2d.h", "cocoa/CCObject.h", "cocos-ext.h") and the Pomelo library's ("pomelo.h").
HEADER_DIRS = ("engine/base", "engine", "engine/extensions", "external/vxtrack_sdk/Library/libpomelo/include")
LENIENT = {"engine_base"}
SKIPPED = ("tests", "bench", "build")
SOURCE_ENDINGS = (".cpp", ".c", ".h")


def library_folders(source_dir):
    """Project-relative folder -> the library its CMakeLists.txt defines."""
    out = {}
    for root, dirs, files in os.walk(source_dir):
        rel = os.path.relpath(root, source_dir)
        if rel == ".":
            dirs[:] = [d for d in dirs if d not in SKIPPED and not d.startswith(".")]
            continue
        if "CMakeLists.txt" in files:
            with open(os.path.join(root, "CMakeLists.txt")) as f:
                names = LIBRARY_CALL.findall(f.read())
            if len(names) > 1:
                raise SystemExit(f"{rel}/CMakeLists.txt defines {len(names)} libraries: one folder, one library")
            if names:
                out[rel] = names[0]
    return out


def folder_library(folders, path):
    d = os.path.dirname(path)
    while d:
        if d in folders:
            return folders[d]
        d = os.path.dirname(d)
    return None


def source_targets(source_dir, build_dir):
    """Project-relative path of each compiled source -> its target."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        commands = json.load(f)
    out = {}
    for c in commands:
        m = OBJECT.search(c.get("output") or c["command"])
        path = os.path.relpath(c["file"], source_dir)
        if m and not path.startswith(("..",) + tuple(d + "/" for d in SKIPPED)):
            out[path] = m.group(1)
    return out


SHAPE = re.compile(r'^\s*"node\d+"\s*\[\s*label\s*=\s*"([^"]*)",\s*shape\s*=\s*(\w+)')
LIBRARY_SHAPES = {"octagon", "pentagon"}  # static and interface libraries


def libraries(dot_text):
    return {m.group(1) for m in map(SHAPE.match, dot_text.splitlines()) if m and m.group(2) in LIBRARY_SHAPES}


def resolve(source_dir, including, name):
    for base in (os.path.dirname(including), "", *HEADER_DIRS):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(source_dir, candidate)):
            return candidate
    return None


def check(source_dir, sources, graph, checked):
    """The problems found, one line each."""
    folders = library_folders(source_dir)
    ours = set(folders.values())
    problems = set()

    for path, target in sorted(sources.items()):
        lib = folder_library(folders, path)
        if lib is not None and target != lib and target in checked:
            problems.add(f"{path} builds into {target}, not into its folder's library {lib}")

    def closure(target, seen=None):
        seen = set() if seen is None else seen
        for dep in graph.get(target, []):
            if dep not in seen:
                seen.add(dep)
                closure(dep, seen)
        return seen

    used_by = {}
    for folder, user in folders.items():
        for root, dirs, names in os.walk(os.path.join(source_dir, folder)):
            rel = os.path.relpath(root, source_dir)
            if rel != folder and rel in folders:
                dirs[:] = []
                continue
            for n in names:
                if not n.endswith(SOURCE_ENDINGS) or n == "main.cpp":
                    continue
                path = os.path.normpath(os.path.join(rel, n))
                with open(os.path.join(source_dir, path), errors="replace") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        header = m and resolve(source_dir, path, m.group(1))
                        used = header and folder_library(folders, header)
                        if not used or used == user:
                            continue
                        used_by.setdefault(user, set()).add(used)
                        declared = graph.get(user, [])
                        if used in declared or (used in LENIENT and used in closure(user)):
                            continue
                        problems.add(f"{user} uses {used} undeclared ({path} includes {header})")

    for user in sorted(ours & checked):
        for dep in graph.get(user, []):
            if dep in ours and dep not in used_by.get(user, set()):
                problems.add(f"{user} declares {dep} but includes none of its headers")
    return sorted(problems)


def tree_writer(top):
    """A writer of the files of a self-test's small tree under top."""
    def write(path, text=""):
        full = os.path.join(top, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    return write


def self_test():
    with tempfile.TemporaryDirectory() as top:
        write = tree_writer(top)
        write("low/CMakeLists.txt", "qor_library(low)\n")
        write("low/Low.h")
        write("low/Low.cpp", '#include "low/Low.h"\n')
        write("high/CMakeLists.txt", "qor_library(high DEPS low)\n")
        write("high/High.cpp", '#include "low/Low.h"\n')
        write("high/view/CMakeLists.txt", "qor_library(high_view DEPS high low)\n")
        write("high/view/View.cpp", '#include "mid/Mid.h"\n')
        write("mid/CMakeLists.txt", "qor_library(mid)\n")
        write("mid/Mid.h")
        graph = {"high": ["low"], "high_view": ["high", "low"], "low": [], "mid": []}
        libs = {"low", "high", "high_view", "mid"}
        sources = {"low/Low.cpp": "low", "high/High.cpp": "high", "high/view/View.cpp": "high"}
        got = check(top, sources, graph, libs)
        want = [
            "high/view/View.cpp builds into high, not into its folder's library high_view",
            "high_view declares high but includes none of its headers",
            "high_view declares low but includes none of its headers",
            "high_view uses mid undeclared (high/view/View.cpp includes mid/Mid.h)",
        ]
        assert got == want, got
        write("two/CMakeLists.txt", "qor_library(a)\nqor_library(b)\n")
        try:
            library_folders(top)
        except SystemExit as e:
            assert "one folder, one library" in str(e)
        else:
            raise AssertionError("two libraries in one folder passed")
    print("check_declared self-test: ok")


def main(argv):
    if argv[1:] == ["--self-test"]:
        self_test()
        return 0
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir, build_dir, dot = argv[1:4]
    with open(dot) as f:
        text = f.read()
    problems = check(source_dir, source_targets(source_dir, build_dir), read_graph(text), libraries(text))
    for p in problems:
        print(p)
    if problems:
        return 1
    print("declared dependencies: one folder, one library; every library's uses declared and every declared use real")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
