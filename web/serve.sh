#!/bin/sh
# Serves the browser build (web/build.sh) at http://127.0.0.1:8080/flingkeep.html.
# HOST=0.0.0.0 serves it to the local network, to play on a phone.
set -eu
cd "$(dirname "$0")/../build/web/src"
echo "Fling Keep at http://${HOST:-127.0.0.1}:${PORT:-8080}/flingkeep.html"
exec python3 -m http.server --bind "${HOST:-127.0.0.1}" "${PORT:-8080}"
