#!/usr/bin/env bash
# Checks the formatting, then builds and runs every test: an optimised build with warnings as errors, then the same tests
# under AddressSanitizer + UndefinedBehaviorSanitizer, and the threaded parts under
# ThreadSanitizer, and the browser build in headless chromium. Window tests run on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
jobs="$(nproc)"

run_ctest() {  # preset, build targets ("all" for everything), extra ctest arguments...
  local preset="$1" targets="$2"; shift 2
  cmake --preset "$preset" >/dev/null
  # Only what the stage runs is built: a stage that runs a few tests builds only their programs.
  if [ "$targets" = all ]; then
    cmake --build "build/$preset" -j"$jobs"
  else
    cmake --build "build/$preset" -j"$jobs" --target $targets
  fi
  # The window tests need a display: give them a virtual one when there is none.
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "build/$preset" -j"$jobs" --output-on-failure "$@"
  else
    ctest --test-dir "build/$preset" -j"$jobs" --output-on-failure "$@"
  fi
}

echo "== formatting (clang-format, as .clang-format says)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "== tests (warnings as errors)"
run_ctest ci all
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest asan all
echo "== threaded tests under ThreadSanitizer"
# The tests whose code starts threads (the SDKs' workers, the services on them, the engine's
# shared values): their programs alone.
TSAN_OPTIONS=halt_on_error=1 run_ctest tsan "tests_sdk tests_services tests_engine" -L 'sdk|services|engine'
echo "== the browser build and its tests in headless chromium"
bash scripts/web.sh --test
if [ -x scripts/fuzz.sh ] || [ -f scripts/fuzz.sh ]; then
  echo "== fuzzing (bounded)"
  bash scripts/fuzz.sh
fi
