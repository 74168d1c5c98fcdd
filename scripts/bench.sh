#!/usr/bin/env bash
# Builds the benchmarks (CMake preset "bench", optimised) and runs every one of them. Each
# program prints its figures (medians of three runs) and then its goals, each with the ratio
# against the reference it is measured with in the same run. Extra arguments go to every
# program, e.g. `scripts/bench.sh --benchmark_filter=Frame`. Exits non-zero if a goal is missed.
set -euo pipefail
cd "$(dirname "$0")/.."

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake --preset bench && cmake --build build/bench -j"$(nproc)"; } >"$log" 2>&1; then
  cat "$log"
  exit 1
fi

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "commit:  $(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
status=0
for program in build/bench/bench/bench_*; do
  [ -x "$program" ] || continue
  echo
  echo "== ${program##*/}"
  "$program" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@" || status=1
done
exit "$status"
