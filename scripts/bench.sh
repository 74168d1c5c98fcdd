#!/usr/bin/env bash
# Builds the benchmarks (CMake preset "bench", optimised) and runs every one of them. Each
# program prints its figures (medians of three runs) and then its goals, each with the ratio
# against the reference it is measured with in the same run. Extra arguments go to every
# program, e.g. `scripts/bench.sh --benchmark_filter=Frame`. Exits non-zero if a goal is missed.
#
# The render, controls and editor benchmarks need a display: without one they run on a virtual
# one (xvfb-run). A run of everything (no extra arguments) writes its goals into bench/README.md,
# between the figures markers, so the figures there are always those of a real run.
set -euo pipefail
cd "$(dirname "$0")/.."

log=$(mktemp)
out=$(mktemp)
trap 'rm -f "$log" "$out"' EXIT
if ! { cmake --preset bench && cmake --build build/bench -j"$(nproc)"; } >"$log" 2>&1; then
  cat "$log"
  exit 1
fi

{
  echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "commit:  $(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
} | tee "$out"
status=0
for program in build/bench/bench/bench_*; do
  [ -x "$program" ] || continue
  run=("$program")
  # The programs that open a window get a virtual display when there is none.
  case "${program##*/}" in
    bench_render | bench_controls | bench_editor)
      if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x1024x24" "$program"); fi
      ;;
  esac
  echo | tee -a "$out"
  echo "== ${program##*/}" | tee -a "$out"
  "${run[@]}" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@" | tee -a "$out" || status=1
done

if [ "$#" -eq 0 ]; then
  # The goal lines of every program as a table, in place of the old one in the README.
  table=$(mktemp)
  trap 'rm -f "$log" "$out" "$table"' EXIT
  awk '
    /^machine: / { sub(/^machine: /, ""); machine = $0 }
    /^commit: / { commit = $2 }
    /^== / { program = $2; goals = 0; next }
    /^goals:/ { goals = 1; next }
    goals && /^  / {
      line = $0
      if (!match(line, /\[.*\]$/)) next
      detail = substr(line, RSTART + 1, RLENGTH - 2)
      line = substr(line, 1, RSTART - 1)
      result = line ~ /MISSED/ ? "**missed**" : "ok"
      match(line, /\(goal [<>]= [^)]*\)/)
      limit = substr(line, RSTART + 6, RLENGTH - 7)
      head = substr(line, 1, RSTART - 1)
      sub(/ +$/, "", head)
      n = split(head, w, / +/)
      value = w[n]
      label = head
      sub(/ +[^ ]+$/, "", label)
      sub(/^ +/, "", label)
      rows = rows sprintf("| `%s` | %s | %s | %s | %s | %s |\n", program, label, value, limit, result, detail)
    }
    END {
      printf "Written by `scripts/bench.sh` from the run at commit %s on %s.\n\n", commit, machine
      print "| program | goal | figure | limit | | measured |"
      print "| --- | --- | --- | --- | --- | --- |"
      printf "%s", rows
    }' "$out" >"$table"
  awk -v table="$table" '
    /^<!-- figures begin -->$/ { print; while ((getline l < table) > 0) print l; skip = 1; next }
    /^<!-- figures end -->$/ { skip = 0 }
    !skip { print }' bench/README.md >bench/README.md.new
  mv bench/README.md.new bench/README.md
  echo
  echo "bench/README.md: figures written"
fi
exit "$status"
