#!/usr/bin/env bash
# Builds the game (Release) and starts it: in a window when there is a display, otherwise
# headless with the autoplayer. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/src/app/towerrider --headless "$@"
fi
exec build/release/src/app/towerrider "$@"
