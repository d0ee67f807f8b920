#!/usr/bin/env bash
# Runs test binaries whole, in one process: once in their own order, then shuffled a few times,
# so that state one test leaves behind (a singleton, a cache, the scene stack, the user defaults,
# installed services) fails the test that meets it. Each shuffled run names its seed, which
# --gtest_shuffle --gtest_random_seed=SEED repeats.
#   whole_binary.sh [--shuffles N] BINARY...     (default 3 shuffles)
# Each binary runs in its own folder, as CTest runs it. Exits non-zero when any run failed.
set -uo pipefail
shuffles=3
if [ "${1:-}" = --shuffles ]; then
  shuffles=$2
  shift 2
fi
failed=0
for binary in "$@"; do
  name=$(basename "$binary")
  dir=$(cd "$(dirname "$binary")" && pwd)
  orders=(ordered)
  for ((i = 0; i < shuffles; i++)); do orders+=("$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))"); done
  for order in "${orders[@]}"; do
    log=$(mktemp)
    if [ "$order" = ordered ]; then
      (cd "$dir" && "./$name") >"$log" 2>&1
    else
      (cd "$dir" && "./$name" --gtest_shuffle --gtest_random_seed="$order") >"$log" 2>&1
    fi
    status=$?
    if [ $status = 0 ]; then
      echo "$name ($order): passed"
    else
      failed=1
      echo "$name ($order): FAILED with exit $status"
      grep -E '^\[  FAILED  \]' "$log" | sort -u | head -20
      grep -m 5 -A 4 -E ': Failure$' "$log"
      tail -5 "$log"
    fi
    rm -f "$log"
  done
done
exit $failed
