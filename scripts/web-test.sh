#!/usr/bin/env bash
# Builds the web version and runs its browser tests: Debian's Chromium, headless, as a
# phone with a touch screen, driven by playwright-core from the npm registry.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh >/dev/null

extra=()
command -v chromium >/dev/null || extra+=(chromium chromium-driver)
# A node from elsewhere brings its own npm; Debian's would fight it.
command -v node >/dev/null || extra+=(nodejs)
command -v npm >/dev/null || extra+=(npm)
[ ${#extra[@]} -eq 0 ] || scripts/deps.sh "${extra[@]}"

# The desktop app in headless mode draws the pictures the page must match; CI has built it
# already with the ci preset.
export CARGAS_DESKTOP="${CARGAS_DESKTOP:-$PWD/build/ci/src/frontend/cargas}"
if [ ! -x "$CARGAS_DESKTOP" ]; then
  cmake --preset ci >/dev/null
  cmake --build --preset ci --target cargas
fi

cd web
npm ci --no-audit --no-fund --loglevel=error
# The load figures are measured with the machine to themselves, after the others.
node --test $(ls tests/*.test.mjs | grep -v delivery)
node --test tests/delivery.test.mjs
