#!/usr/bin/env bash
# Records the regression replays again: the autoplayer plays the first levels from a fresh
# store, and each level's run is kept as tests/data/replays/level-N.replay. Run it after a
# change that is meant to alter how those levels play (the replay test says which one parted).
# Usage: scripts/record-replays.sh [LAST_LEVEL]   (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
last="${1:-3}"
cmake --preset debug >/dev/null
cmake --build build/debug -j"$(nproc)" --target towerrider
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
build/debug/src/app/towerrider --headless --fresh --levels "1-$last" --data-dir "$data"
mkdir -p tests/data/replays
for n in $(seq 1 "$last"); do
  cp "$data/replays/level-$n.replay" "tests/data/replays/level-$n.replay"
  build/debug/src/app/towerrider --headless --replay "tests/data/replays/level-$n.replay" | tail -1
done
