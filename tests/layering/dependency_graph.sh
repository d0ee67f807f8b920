#!/usr/bin/env bash
# Configures the sources afresh with `cmake --graphviz` and fails on a circle in the target graph,
# on an edge cut for good that is back, on a library that uses another without declaring it, on a
# test outside its library's tests folder, on a test binary that links above its library or on a
# client that links the headless driver.
#   dependency_graph.sh SOURCE_DIR SCRATCH_DIR PYTHON
set -euo pipefail
src=$1 scratch=$2 python=$3
rm -rf "$scratch"
mkdir -p "$scratch"
if ! cmake -S "$src" -B "$scratch/build" -G Ninja -DQOR_BUILD_TESTS=ON -DQOR_BUILD_BENCH=ON \
       --graphviz="$scratch/targets.dot" >"$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log"
  exit 1
fi
here=$(dirname "$0")
status=0
"$python" "$here/check_cycles.py" "$scratch/targets.dot" "$here/pending_edges.txt" "$here/cut_edges.txt" || status=1
"$python" "$here/check_declared.py" "$src" "$scratch/build" "$scratch/targets.dot" || status=1
"$python" "$here/check_tests.py" "$src" "$scratch/build" "$scratch/targets.dot" || status=1
exit $status
