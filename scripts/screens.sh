#!/usr/bin/env bash
# Draws every screen of the game into docs/screens/ (NN-name.png and README.md), from the game
# itself in a window on a virtual display. Run it after changing any screen.
# Usage: scripts/screens.sh [BUILD_DIR]   (default build/ci, built with the ci preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/ci}"
if [ "$build" = build/ci ]; then
  cmake --preset ci >/dev/null
fi
cmake --build "$build" -j4 --target towerrider-screens towerrider
rm -f docs/screens/*.png
mkdir -p docs/screens
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/src/app/towerrider-screens" docs/screens
# The level editor, on a copy of a shipped level in a scratch data folder, once its verdict and its 3D view are in.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp content/levels/20.json "$scratch/"
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/src/app/towerrider" --edit "$scratch/20.json" --data-dir "$scratch" \
  --screenshot docs/screens/editor.png --frames 240
echo "| ![editor](editor.png) | The level editor: level 20 from above and in 3D, the tower that can reach each point, the verdict |" \
  >> docs/screens/README.md
