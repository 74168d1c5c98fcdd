#!/usr/bin/env bash
# The browser build. `web.sh` installs what it needs and builds the page into build/web/
# (index.html, towerrider.js, .wasm and .data); `web.sh --serve [PORT]` then serves it on
# localhost (default port 8080; the page needs the server's cross-origin isolation headers);
# `web.sh --test` runs the page's tests in headless chromium; `web.sh --bench` prints the page's
# sizes, its time to the first frame and the frame time of the busiest level there. Every failure
# ends it with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-build}"
case "$mode" in
  build | --serve | --test | --bench) ;;
  *) echo "usage: $0 [--serve [PORT] | --test | --bench]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh web
# emscripten's tools need Node's acorn, which Debian keeps outside Node's own search path.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs="$(nproc)"
if [ "$jobs" -gt 4 ]; then jobs=4; fi
cmake --preset web >/dev/null
cmake --build build/web -j"$jobs"
for f in index.html towerrider.js towerrider.wasm towerrider.data towerrider.worker.js; do
  [ -s "build/web/$f" ] || { echo "web.sh: the build made no build/web/$f" >&2; exit 1; }
done

case "$mode" in
  --serve)
    echo "Tower Rider in the browser: open the address below (Ctrl+C ends the server)"
    exec node src/app/web/serve.js build/web "${2:-8080}"
    ;;
  --test | --bench)
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    # Scratch folders of the tests (browser profiles, screenshots) go under /tmp/web-tests.
    export TR_WEB_DIR="$PWD/build/web" TR_WEB_SCRATCH="${TR_WEB_SCRATCH:-/tmp/web-tests}"
    export TR_CHROMIUM="${TR_CHROMIUM:-/usr/bin/chromium}"
    rm -rf "$TR_WEB_SCRATCH"
    mkdir -p "$TR_WEB_SCRATCH"
    if [ "$mode" = --bench ]; then
      node tests/web/bench.js
    else
      (cd tests/web && node --test --test-concurrency=1 ./*.test.js)
      echo "web.sh: the browser tests passed (screenshots in $TR_WEB_SCRATCH)"
    fi
    ;;
esac
