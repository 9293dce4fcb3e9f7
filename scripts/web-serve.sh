#!/usr/bin/env bash
# Serves the built web version to this machine and the local network:
#   scripts/web-serve.sh [PORT]      (default 8080; build first with scripts/web-build.sh)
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
# The module and the manifest need their own types; older Pythons know neither.
exec python3 - "$port" "$dist" <<'PY'
import functools, http.server, sys
port, folder = int(sys.argv[1]), sys.argv[2]
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".svg": "image/svg+xml", ".ttf": "font/ttf"}
http.server.ThreadingHTTPServer(("0.0.0.0", port), functools.partial(Handler, directory=folder)).serve_forever()
PY
