#!/usr/bin/env bash
# Runs every fuzz target (tests/fuzz/<Name>Fuzz.cpp) for a bounded time on top of its seed corpus.
# FUZZ_SECONDS sets the time per target (default 60). New inputs collect in build/fuzz/work/<name>,
# crashes in build/fuzz/artifacts/; any crash fails the script: add the input to the target's corpus
# and a case to its bad-input test, then fix the reader.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"

names=()
for source in tests/fuzz/*Fuzz.cpp; do
  base="$(basename "$source" Fuzz.cpp)"
  names+=("${base,}")
done

cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j"$(nproc)" $(printf -- '--target fuzz_%s ' "${names[@]}")

status=0
for name in "${names[@]}"; do
  work="build/fuzz/work/$name"
  log="build/fuzz/$name.log"
  mkdir -p "$work" build/fuzz/artifacts
  dict=()
  [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="tests/fuzz/$name.dict")
  set +e
  "build/fuzz/tests/fuzz/fuzz_$name" "$work" "tests/fuzz/corpus/$name" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$name-" >"$log" 2>&1
  rc=$?
  set -e
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  inputs="$(find "$work" -type f | wc -l)"
  if [ "$rc" -eq 0 ]; then
    echo "fuzz_$name: ${runs:-?} executions in ${seconds} s, ${inputs} inputs in its work corpus, no crash"
  else
    echo "fuzz_$name: FAILED after ${runs:-?} executions (exit $rc); the input is in build/fuzz/artifacts/:"
    grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -20 || tail -30 "$log"
    status=1
  fi
done
exit "$status"
