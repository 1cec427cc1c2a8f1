#!/bin/sh
# The browser test: installs Debian's chromium and the test driver's npm packages if they
# are missing, then plays the web build (web/build.sh) headless at a phone's size.
set -eu
cd "$(dirname "$0")/.."
SUDO=$(command -v sudo || true)
command -v chromium >/dev/null 2>&1 || { $SUDO apt-get update && $SUDO apt-get install -y chromium; }
command -v npm >/dev/null 2>&1 || { $SUDO apt-get update && $SUDO apt-get install -y npm; }
[ -d web/test/node_modules/puppeteer-core ] || (cd web/test && npm ci --no-audit --no-fund)
exec node web/test/browser-test.mjs --build build/web/src --out build/web/browser-test "$@"
