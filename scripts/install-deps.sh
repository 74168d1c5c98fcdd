#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Tower Rider need.
# Safe to run again: apt-get skips what is already there. Runs as root (or through sudo).
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  # engine and content
  nlohmann-json3-dev libtweeny-dev
  # desktop front-end
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libstb-dev fonts-dejavu-core libgl1-mesa-dri
  # tests: unit tests, a virtual display for the window tests, fuzzing and sanitizers
  libgtest-dev libgmock-dev xvfb xauth clang lld libclang-rt-dev
  # benchmarks
  libbenchmark-dev libbullet-dev
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
