#!/usr/bin/env bash
# Builds Cargas and starts it in a window. Extra arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target cargas
exec build/default/src/frontend/cargas "$@"
