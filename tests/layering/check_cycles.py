#!/usr/bin/env python3
"""Fails when the CMake target graph has a circle.

check_cycles.py GRAPH.dot [PENDING [CUT]]
    reads a graph written by `cmake --graphviz`; PENDING lists edges ("a -> b") still to be cut,
    left out of the check, and each must still exist (the list only shrinks); CUT lists edges cut
    for good: the first may not reach the second, neither directly nor through other targets
check_cycles.py --self-test
    checks the checker on small graphs of its own
"""
import re
import sys

NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]*)"')
EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"')


def read_graph(text):
    names, edges = {}, {}
    for line in text.splitlines():
        m = NODE.match(line)
        if m:
            names[m.group(1)] = m.group(2)
            edges.setdefault(m.group(1), [])
            continue
        m = EDGE.match(line)
        if m:
            edges.setdefault(m.group(1), []).append(m.group(2))
            edges.setdefault(m.group(2), [])
    return {names.get(n, n): [names.get(t, t) for t in ts] for n, ts in edges.items()}


def find_cycle(graph):
    """One circle as a list of names (first == last), or None."""
    state, stack = {}, []
    for root in sorted(graph):
        if root in state:
            continue
        work = [(root, iter(sorted(graph[root])))]
        state[root] = 1
        stack.append(root)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                stack.pop()
                state[node] = 2
            elif state.get(child) == 1:
                return stack[stack.index(child):] + [child]
            elif child not in state:
                state[child] = 1
                stack.append(child)
                work.append((child, iter(sorted(graph.get(child, [])))))
    return None


def find_path(graph, start, goal):
    """A path of names from start to goal (both included), or None."""
    before, work = {start: None}, [start]
    while work:
        node = work.pop()
        if node == goal:
            path = []
            while node is not None:
                path.append(node)
                node = before[node]
            return path[::-1]
        for child in sorted(graph.get(node, [])):
            if child not in before:
                before[child] = node
                work.append(child)
    return None


def self_test():
    dot = '''digraph "x" {
"node0" [ label = "battle", shape = octagon ];
"node1" [ label = "engine_base", shape = octagon ];
"node0" -> "node1" // battle -> engine_base
"node2" [ label = "app", shape = octagon ];
"node2" -> "node0"
}'''
    g = read_graph(dot)
    assert g == {"battle": ["engine_base"], "engine_base": [], "app": ["battle"]}, g
    assert find_cycle(g) is None
    g = read_graph(dot.replace('"node2" -> "node0"', '"node2" -> "node0"\n"node1" -> "node2"'))
    cycle = find_cycle(g)
    assert cycle and cycle[0] == cycle[-1] and set(cycle) == {"battle", "engine_base", "app"}, cycle
    assert find_cycle({"a": ["a"]}) == ["a", "a"]
    assert read_pending("# still to cut\nui -> app  # the status bar\n\n") == [("ui", "app")]
    g = {"pvp": ["home"], "home": ["player"], "player": [], "map": []}
    assert find_path(g, "pvp", "player") == ["pvp", "home", "player"]
    assert find_path(g, "player", "pvp") is None and find_path(g, "map", "home") is None
    print("check_cycles self-test: ok")


def read_pending(text):
    edges = []
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            a, _, b = line.partition("->")
            edges.append((a.strip(), b.strip()))
    return edges


def main(argv):
    if argv[1:] == ["--self-test"]:
        self_test()
        return 0
    if len(argv) not in (2, 3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1]) as f:
        graph = read_graph(f.read())
    if not graph:
        print(f"{argv[1]}: no targets read", file=sys.stderr)
        return 1
    pending, cut = [], []
    if len(argv) >= 3:
        with open(argv[2]) as f:
            pending = read_pending(f.read())
    if len(argv) == 4:
        with open(argv[3]) as f:
            cut = read_pending(f.read())
    for a, b in cut:
        path = find_path(graph, a, b)
        if path:
            print(f"{a} reaches {b} again ({' -> '.join(path)}), an edge cut for good in {argv[3]}")
            return 1
    for a, b in pending:
        if b not in graph.get(a, []):
            print(f"{a} -> {b} is cut: take it off {argv[2]}")
            return 1
        graph[a] = [t for t in graph[a] if t != b]
    cycle = find_cycle(graph)
    if cycle:
        print("dependency circle: " + " -> ".join(cycle))
        return 1
    left = f", {len(pending)} edges still to cut" if pending else ""
    kept = f", {len(cut)} edges cut for good" if cut else ""
    print(f"dependency graph: {len(graph)} targets, no circle{left}{kept}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
