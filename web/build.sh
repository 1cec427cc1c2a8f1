#!/bin/sh
# Builds Fling Keep for the browser: the site in build/web/site (web/stage.py): the page,
# its versioned .js, .wasm and .data (content packed), the manifest, the service worker and
# the icons, each beside its .br and .gz. Installs what is missing from Debian (emscripten,
# dpkg-dev, brotli, python3-fonttools),
# builds the libraries once into the cache (web/deps.sh; FLINGKEEP_WEB_CACHE, by default
# ~/.cache/flingkeep-web), then the game. web/serve.sh serves it.
set -eu
cd "$(dirname "$0")/.."

SUDO=$(command -v sudo || true)
missing=""
command -v emcc >/dev/null 2>&1 || missing="$missing emscripten"
command -v dpkg-source >/dev/null 2>&1 || missing="$missing dpkg-dev"
command -v cmake >/dev/null 2>&1 || missing="$missing cmake"
command -v tclsh >/dev/null 2>&1 || missing="$missing tcl"
command -v cc >/dev/null 2>&1 || missing="$missing gcc make"
command -v ninja >/dev/null 2>&1 || missing="$missing ninja-build"
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || missing="$missing fonts-dejavu-core"
command -v brotli >/dev/null 2>&1 || missing="$missing brotli"
/usr/bin/python3 -c 'import fontTools' >/dev/null 2>&1 || missing="$missing python3-fonttools"
if [ -n "$missing" ]; then
    $SUDO apt-get update && $SUDO apt-get install -y $missing
fi

CACHE=${FLINGKEEP_WEB_CACHE:-"$HOME/.cache/flingkeep-web"}
export FLINGKEEP_WEB_CACHE="$CACHE"
web/deps.sh
export NODE_OPTIONS="${NODE_OPTIONS:-} --no-experimental-fetch"
export NODE_PATH="${NODE_PATH:-}${NODE_PATH:+:}/usr/share/nodejs"

emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DFLINGKEEP_WEB_PREFIX="$CACHE/prefix"
cmake --build build/web --target web_site -j "${JOBS:-$(nproc)}"
echo "built build/web/site/flingkeep.html (serve it with web/serve.sh)"
