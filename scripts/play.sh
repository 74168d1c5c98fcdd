#!/usr/bin/env bash
# Builds the game (Release) and starts it in a window. On a machine with no display at all it
# shows a headless demonstration instead: the autoplayer plays on a scratch data folder that is
# removed afterwards, so no player's progress is touched. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)"
game=build/release/src/app/towerrider
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  echo "No display here: showing a headless demonstration instead (the autoplayer plays levels 1-3"
  echo "on a scratch data folder, $scratch, removed afterwards)."
  "$game" --headless --levels 1-3 --data-dir "$scratch" "$@"
  exit
fi
exec "$game" "$@"
