#!/bin/sh
# Installs what the browser checks need when it is missing: Debian's chromium, npm, and the
# test driver's npm packages (web/test/package.json).
set -eu
cd "$(dirname "$0")/../.."
SUDO=$(command -v sudo || true)
command -v chromium >/dev/null 2>&1 || { $SUDO apt-get update && $SUDO apt-get install -y chromium; }
command -v npm >/dev/null 2>&1 || { $SUDO apt-get update && $SUDO apt-get install -y npm; }
[ -d web/test/node_modules/puppeteer-core ] || (cd web/test && npm ci --no-audit --no-fund)
[ -f build/web/site/flingkeep.html ] || { echo "build/web/site holds no web build: run web/build.sh" >&2; exit 1; }
