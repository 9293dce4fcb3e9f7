#!/usr/bin/env bash
# Serves the built web version to this machine and the local network:
#   scripts/web-serve.sh [PORT]      (default 8080; build first with scripts/web-build.sh)
# With SLOW=1 it also starts the throttling relay (4 Mbit/s, 150 ms round trips) on PORT+1,
# loopback only, to try the app as on a crowded school network.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
dist=build/web-dist
if [ ! -f "$dist/index.html" ]; then
  echo "cargas: $dist has no site yet; run scripts/web-build.sh first" >&2
  exit 1
fi
echo "Cargas on http://localhost:$port/ — from a phone on the same network:"
for ip in $(hostname -I 2>/dev/null); do
  case "$ip" in *:*) ;; *) echo "  http://$ip:$port/" ;; esac
done
command -v node >/dev/null || scripts/deps.sh nodejs
# The build's brotli and gzip copies with the right headers, and cache rules that keep the
# digest-named files for good: see web/tools/serve.mjs.
if [ -z "${SLOW:-}" ]; then
  exec node web/tools/serve.mjs "$dist" "$port" 0.0.0.0
fi
node web/tools/serve.mjs "$dist" "$port" 0.0.0.0 &
server=$!
node web/tools/throttle.mjs "$port" "$((port + 1))" &
relay=$!
trap 'kill "$server" "$relay" 2>/dev/null' EXIT INT TERM
wait
