#!/bin/sh
# The browser test: installs Debian's chromium and the test driver's npm packages if they
# are missing (web/test/setup.sh), then plays the web build (web/build.sh), served by
# web/serve.sh, headless at a phone's size, and checks its budgets (web/test/budget.mjs).
set -eu
cd "$(dirname "$0")/.."
web/test/setup.sh
exec node web/test/browser-test.mjs --out build/web/browser-test "$@"
