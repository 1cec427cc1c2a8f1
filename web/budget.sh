#!/bin/sh
# Measures the browser build's budgets (web/test/budget.mjs): the bytes sent through
# web/serve.sh and the time to the first frame at 9 Mbit/s, 40 ms and a CPU 4x slower, in
# Debian's chromium, headless. Prints the figures; fails when a budget is exceeded.
set -eu
cd "$(dirname "$0")/.."
web/test/setup.sh
exec node web/test/budget.mjs "$@"
