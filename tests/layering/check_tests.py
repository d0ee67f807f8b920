#!/usr/bin/env python3
"""Fails when the tests do not mirror the libraries, when a test binary links above its library, or
when the client links the headless driver.

check_tests.py SOURCE_DIR BUILD_DIR GRAPH.dot
  BUILD_DIR holds compile_commands.json (which source builds into which target); GRAPH.dot is
  `cmake --graphviz` output (what each target links).

Four rules:
- a folder tests/NAME whose sources build into test binaries is the tests of one library: the
  library called NAME, or else the one whose folder ends in NAME (tests/window, engine_window);
  tests/fuzz, whose targets take the decoders of every library, is the one exception;
- every test file there (test_*.cpp) includes a header of that library, or of a library inside
  its folder that has no tests folder of its own (map_model's tests sit in tests/map), directly or
  through the tests' own headers: a test of a lower library sits in that library's folder;
- the client, its executable and its library, does not link the headless library;
- a test binary links its own library, those its library links, the services' carrier (its fakes
  implement the interfaces) and libraries that stand wholly below its own (the headless driver),
  nothing above: the client's services and seams are the recording fakes and the lower layers'
  own defaults. LINKS_HIGHER names the binaries still allowed to, each with its reason.
check_tests.py --self-test checks the rules on a small tree of its own.
"""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_cycles import read_graph  # noqa: E402
from check_declared import HEADER_DIRS, INCLUDE, OBJECT, folder_library, library_folders, tree_writer  # noqa: E402

# The fuzz targets feed outside input to the decoders of every library at once.
MIXED_FOLDERS = {"fuzz"}
CLIENT = ("qor_client", "app")
HEADLESS = "battle_headless"
# The carrier of the service interfaces, which every binary's fakes implement.
CARRIER = "services"
# Test binaries that link above their library, and why: none does.
LINKS_HIGHER = {
}


def test_sources(source_dir, build_dir):
    """Project-relative path of each source under tests/ -> the test binary it builds into."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        commands = json.load(f)
    out = {}
    for c in commands:
        m = OBJECT.search(c.get("output") or c["command"])
        path = os.path.relpath(c["file"], source_dir)
        if m and m.group(1).startswith("test_") and path.startswith("tests/"):
            out[path] = m.group(1)
    return out


def resolve(source_dir, including, name):
    # As the test binaries search: the including file's folder, the top, the engine's and the
    # Pomelo library's folders, then tests/.
    for base in (os.path.dirname(including), "", *HEADER_DIRS, "tests"):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(source_dir, candidate)):
            return candidate
    return None


def reached_libraries(source_dir, folders, path):
    """The libraries whose headers a test file includes, itself or through headers under tests/."""
    found, seen, work = set(), set(), [path]
    while work:
        current = work.pop()
        if current in seen:
            continue
        seen.add(current)
        with open(os.path.join(source_dir, current), errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                header = m and resolve(source_dir, current, m.group(1))
                if not header:
                    continue
                if header.startswith("tests/"):
                    work.append(header)
                elif folder_library(folders, header):
                    found.add(folder_library(folders, header))
    return found


def is_test(path):
    return os.path.basename(path).startswith("test_")


def folder_of_tests(folders, name):
    """The library whose tests tests/NAME holds, or None."""
    by_name = {lib: folder for folder, lib in folders.items()}
    if name in by_name:
        return name
    ends = sorted(lib for folder, lib in folders.items() if os.path.basename(folder) == name)
    return ends[0] if len(ends) == 1 else None


def check(source_dir, sources, graph, links_higher=None):
    """The problems found, one line each."""
    folders = library_folders(source_dir)
    by_name = {lib: folder for folder, lib in folders.items()}
    # The folders of test files; tests/support holds the binaries' shared parts, no tests.
    test_folders = {p.split("/")[1] for p in sources if p.count("/") >= 2 and is_test(p)}
    tested = {n: folder_of_tests(folders, n) for n in test_folders if n not in MIXED_FOLDERS}
    with_own_tests = {lib for lib in tested.values() if lib}
    problems = set()

    for name, lib in sorted(tested.items()):
        if lib is None:
            problems.add(f"tests/{name} builds test binaries but names no library")

    for path, binary in sorted(sources.items()):
        name = path.split("/")[1]
        lib = tested.get(name)
        if lib is None or not is_test(path):
            continue
        home = by_name[lib]
        # The library itself and the ones inside its folder whose tests have nowhere else to go.
        accepted = {lib} | {
            other
            for folder, other in folders.items()
            if folder.startswith(home + "/") and other not in with_own_tests
        }
        reached = reached_libraries(source_dir, folders, path)
        if not reached & accepted:
            where = ", ".join(sorted(reached)) or "no library"
            problems.add(f"{path} (in {binary}) tests {where}, nothing of {lib}: it goes with its library's tests")

    def closure(target):
        seen, work = set(), [target]
        while work:
            for dep in graph.get(work.pop(), []):
                if dep not in seen:
                    seen.add(dep)
                    work.append(dep)
        return seen

    for target in CLIENT:
        if HEADLESS in closure(target):
            problems.add(f"{target} links {HEADLESS}: the client carries no headless driver")

    links_higher = LINKS_HIGHER if links_higher is None else links_higher
    libraries = set(folders.values())
    binaries = {}
    for path, binary in sources.items():
        lib = tested.get(path.split("/")[1])
        if lib and is_test(path):
            binaries.setdefault(binary, lib)
    for binary, lib in sorted(binaries.items()):
        if binary in links_higher:
            continue
        home = by_name[lib]
        # The library, what it links, and the libraries inside its folder, whose tests are its own.
        below = closure(lib) | {lib} | {o for f, o in folders.items() if f.startswith(home + "/")}
        for dep in sorted(graph.get(binary, [])):
            if dep not in libraries or dep in below or dep == CARRIER:
                continue
            # A library that stands wholly below this one (the headless driver under the pvp tests).
            if lib not in closure(dep) and (closure(dep) & libraries) <= below:
                continue
            problems.add(f"{binary} links {dep}, above {lib}: its tests take fakes of what lies over {lib}")
    for binary in sorted(set(links_higher) - set(binaries)):
        problems.add(f"{binary} is allowed to link higher but is no test binary of a library")
    return sorted(problems)


def self_test():
    with tempfile.TemporaryDirectory() as top:
        write = tree_writer(top)
        write("low/CMakeLists.txt", "qor_library(low)\n")
        write("low/Low.h")
        write("low/model/CMakeLists.txt", "qor_library(low_model)\n")
        write("low/model/Model.h")
        write("app/CMakeLists.txt", "qor_library(app)\n")
        write("app/App.h")
        write("gui/window/CMakeLists.txt", "qor_library(gui_window)\n")
        write("gui/window/Window.h")
        write("tests/app/LowFixture.h", '#include "low/Low.h"\n')
        write("tests/app/test_app.cpp", '#include "app/App.h"\n#include "low/Low.h"\n')
        write("tests/app/test_low_fixture.cpp", '#include "LowFixture.h"\n')
        write("tests/low/test_low.cpp", '#include "app/LowFixture.h"\n')
        write("tests/low/test_model.cpp", '#include "low/model/Model.h"\n')
        write("tests/window/test_window.cpp", '#include "gui/window/Window.h"\n')
        write("tests/stray/test_stray.cpp", '#include "low/Low.h"\n')
        write("tests/fuzz/test_fuzz.cpp", '#include "low/Low.h"\n')
        write("tests/support/Shared.cpp", '#include "low/Low.h"\n')
        sources = {
            "tests/app/test_app.cpp": "test_app",
            "tests/app/test_low_fixture.cpp": "test_app",
            "tests/low/test_low.cpp": "test_low",
            "tests/low/test_model.cpp": "test_low",
            "tests/window/test_window.cpp": "test_window",
            "tests/stray/test_stray.cpp": "test_stray",
            "tests/fuzz/test_fuzz.cpp": "test_fuzz_corpus",
            "tests/support/Shared.cpp": "test_app",
        }
        graph = {"qor_client": ["app"], "app": ["battle_headless", "low"], "battle_headless": ["low"],
                 "test_low": ["low", "app", "services", "GTest::gtest"], "test_app": ["app"], "low": []}
        got = check(top, sources, graph, {})
        want = [
            "app links battle_headless: the client carries no headless driver",
            "qor_client links battle_headless: the client carries no headless driver",
            "test_low links app, above low: its tests take fakes of what lies over low",
            "tests/app/test_low_fixture.cpp (in test_app) tests low, nothing of app: it goes with its library's tests",
            "tests/stray builds test binaries but names no library",
        ]
        assert got == want, got
        # A library inside another's folder with tests of its own takes its tests there.
        write("tests/low_model/test_model.cpp", '#include "low/model/Model.h"\n')
        sources["tests/low_model/test_model.cpp"] = "test_low_model"
        # A binary on the list may link higher; the list names only binaries there are.
        got = check(top, sources, graph, {"test_low": "the self-test's reason", "test_gone": "no such binary"})
        assert "test_low links app, above low: its tests take fakes of what lies over low" not in got, got
        assert "test_gone is allowed to link higher but is no test binary of a library" in got, got
        got = check(top, sources, {"qor_client": ["app"], "app": ["low"]}, {})
        assert got == [
            "tests/app/test_low_fixture.cpp (in test_app) tests low, nothing of app: it goes with its library's tests",
            "tests/low/test_model.cpp (in test_low) tests low_model, nothing of low: it goes with its library's tests",
            "tests/stray builds test binaries but names no library",
        ], got
    print("check_tests self-test: ok")


def main(argv):
    if argv[1:] == ["--self-test"]:
        self_test()
        return 0
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir, build_dir, dot = argv[1:4]
    with open(dot) as f:
        graph = read_graph(f.read())
    problems = check(source_dir, test_sources(source_dir, build_dir), graph)
    for p in problems:
        print(p)
    if problems:
        return 1
    print("tests: each library's tests in its own folder, no test binary above its library; the client links no headless driver")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
