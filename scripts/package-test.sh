#!/usr/bin/env bash
# Makes the .deb from a finished build folder, unpacks it into a scratch root and checks it as a
# person installing it would: its dependencies, the installed files, the desktop entry and the
# metainfo, and the installed game itself, run from another working folder on a scratch data
# folder. Usage: scripts/package-test.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb="$(ls "$scratch"/out/towerrider_*.deb)"
echo "package: $(basename "$deb")"

depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libepoxy0 libfontconfig1 libstdc++6 fonts-dejavu-core xdg-utils; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in the games section"
# Every dependency can be met on this machine (apt resolves them without installing anything).
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  apt-get install --simulate -qq "$deb" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt cannot install it"; }
fi

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
for file in bin/towerrider share/towerrider/settings.json share/towerrider/levels/56.json \
            share/applications/org.towerrider.TowerRider.desktop \
            share/metainfo/org.towerrider.TowerRider.metainfo.xml \
            share/icons/hicolor/16x16/apps/towerrider.png share/icons/hicolor/512x512/apps/towerrider.png \
            share/icons/hicolor/scalable/apps/towerrider.svg share/man/man6/towerrider.6.gz \
            share/doc/towerrider/LICENSE share/doc/towerrider/NEWS; do
  [ -s "$usr/$file" ] || fail "missing $file"
done
desktop-file-validate "$usr/share/applications/org.towerrider.TowerRider.desktop"
appstreamcli validate --no-net --no-color "$usr/share/metainfo/org.towerrider.TowerRider.metainfo.xml" >"$scratch/as.log" ||
  { cat "$scratch/as.log"; fail "metainfo does not validate"; }
# The build folder's own paths are not in the program.
if grep -qF "$build" "$usr/bin/towerrider"; then fail "the program names the build folder $build"; fi

# The installed game, from a folder of its own, with nothing of the source tree to fall back on.
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
game="$usr/bin/towerrider"
env -u TOWERRIDER_CONTENT_DIR -u TOWERRIDER_DATA_DIR "$game" --version | grep -qx "towerrider $(dpkg-deb -f "$deb" Version)" ||
  fail "--version does not give the package's version"
env -u TOWERRIDER_CONTENT_DIR -u TOWERRIDER_DATA_DIR "$game" --headless --levels 1 --data-dir "$scratch/data" >"$scratch/run.log" ||
  { cat "$scratch/run.log"; fail "the installed game did not win level 1 headless"; }
grep -q "^won 1 of 1 level" "$scratch/run.log" || { cat "$scratch/run.log"; fail "no report"; }
[ -s "$scratch/data/progress.json" ] || fail "no progress in the scratch data folder"

# The menu's way in: the desktop entry's command, found on the PATH, opens the game's window (on a
# scratch data folder), and the entry's icon is one the package installs in the usual sizes.
entry="$usr/share/applications/org.towerrider.TowerRider.desktop"
icon="$(sed -n 's/^Icon=//p' "$entry")"
for size in 16x16 32x32 48x48 64x64 128x128 256x256 512x512; do
  [ -s "$usr/share/icons/hicolor/$size/apps/$icon.png" ] || fail "the entry's icon $icon has no $size picture"
done
[ -s "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the entry's icon $icon has no scalable picture"
if [ -n "${DISPLAY:-}" ]; then
  read -r -a command <<<"$(sed -n 's/^Exec=//p' "$entry")"
  env -u TOWERRIDER_CONTENT_DIR -u TOWERRIDER_DATA_DIR PATH="$usr/bin:$PATH" "${command[@]}" \
    --data-dir "$scratch/window-data" --screenshot "$scratch/window.png" --frames 30 >"$scratch/window.log" 2>&1 ||
    { cat "$scratch/window.log"; fail "the desktop entry's command did not open the game"; }
  [ "$(head -c 8 "$scratch/window.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the desktop entry's command drew no picture of the game"
  echo "package: the desktop entry's command opens the game's window"
fi
echo "package: installed game won level 1 headless; desktop entry and metainfo valid"
