#!/usr/bin/env bash
# Installs the Debian packages Tower Rider needs. `install-deps.sh` (or `install-deps.sh play`)
# installs what building and playing need; `install-deps.sh test` adds the tools of the tests,
# the sanitizer and fuzzing builds, the package checks and the benchmarks; `install-deps.sh web`
# adds the browser build (emscripten) and the headless browser its tests run in.
# Safe to run again: apt-get skips what is already there. Runs as root (or through sudo).
set -euo pipefail

play=(
  # build
  build-essential cmake ninja-build pkg-config
  # engine and content
  nlohmann-json3-dev
  # desktop front-end: window, GL, text, pictures; the font and the GL drivers it runs on
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libstb-dev libfontconfig-dev fonts-dejavu-core libgl1-mesa-dri
  # opens the web pages the game links to
  xdg-utils
)
test=(
  # unit tests, a virtual display for the window tests, the code's formatting check
  libgtest-dev xvfb xauth clang-format
  # a window test looks on the display for the window of the editor the game started
  libx11-dev
  # fuzzing (clang with libFuzzer) and the sanitizers' runtime
  clang libclang-rt-dev
  # the .deb and the checks of its desktop entry and metainfo
  dpkg-dev file desktop-file-utils appstream
  # benchmarks
  libbenchmark-dev libbullet-dev
)
web=(
  # the compiler to WebAssembly, its optimiser and the JavaScript parser its tools run on
  emscripten binaryen node-acorn
  # the page's text and data: the same font and headers as the desktop's
  libstb-dev fonts-dejavu-core nlohmann-json3-dev
  # the browser the page's tests drive, and the tests' driver's runtime
  chromium nodejs
)

case "${1:-play}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  web) packages=("${web[@]}") ;;
  *) echo "usage: $0 [play|test|web]" >&2; exit 2 ;;
esac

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
