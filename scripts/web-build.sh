#!/usr/bin/env bash
# Builds the web version into build/web-dist/: a static site (page, WebAssembly module,
# fonts, service worker) that any web server can serve. Uses Debian's emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh emscripten fonts-dejavu-core python3-fonttools librsvg2-bin

# Emscripten's JavaScript optimiser needs acorn; Debian ships it where only Debian's own
# node looks, so point any other node there too.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
dist="$PWD/build/web-dist"
emcmake cmake -S web -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCARGAS_WEB_DIST="$dist" >/dev/null
cmake --build build/web ${CARGAS_JOBS:+-j "$CARGAS_JOBS"}
echo "$dist"
