#!/bin/sh
# Serves the browser build (web/build.sh) at http://127.0.0.1:8080/flingkeep.html, as a
# static host should (web/serve.py): the precompressed .br or .gz of each file, and long
# cache lifetimes for the versioned names only.
# HOST=0.0.0.0 serves it to the local network, to play on a phone; PORT=0 takes a free port
# (the first line printed names it); SITE=DIR serves another staged site.
set -eu
cd "$(dirname "$0")/.."
exec python3 web/serve.py "${SITE:-build/web/site}" "${HOST:-127.0.0.1}" "${PORT:-8080}"
