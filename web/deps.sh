#!/bin/sh
# Fetches the Debian source packages of the libraries the game links and builds each once
# for WebAssembly into the cache directory: a static library and its headers under
# $CACHE/prefix. A library already built is skipped. Needs emscripten and dpkg-dev.
set -eu
# Node 20's fetch cannot load the compiler's test programs from files.
export NODE_OPTIONS="${NODE_OPTIONS:-} --no-experimental-fetch"
# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules.
export NODE_PATH="${NODE_PATH:-}${NODE_PATH:+:}/usr/share/nodejs"

CACHE=${FLINGKEEP_WEB_CACHE:-"$HOME/.cache/flingkeep-web"}
PREFIX="$CACHE/prefix"
JOBS=${JOBS:-$(nproc)}
mkdir -p "$CACHE/apt/lists/partial" "$CACHE/apt/archives/partial" "$CACHE/src" "$PREFIX"

# A private apt configuration: the system's Debian entries, as source entries, with lists
# kept in the cache, so nothing of the machine's own apt setup changes.
SOURCES="$CACHE/apt/sources.list"
: > "$SOURCES"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    case "$file" in
    *.sources)
        awk '
            /^URIs:/ { uris = $2 } /^Suites:/ { $1 = ""; suites = $0 } /^Components:/ { $1 = ""; comps = $0 }
            /^$/ { flush() } END { flush() }
            function flush(  n, s, i) {
                if (uris != "") { n = split(suites, s, " "); for (i = 1; i <= n; i++) print "deb-src " uris " " s[i] comps }
                uris = ""; suites = ""; comps = ""
            }' "$file" >> "$SOURCES" ;;
    *) sed -n 's/^deb \(.*\)$/deb-src \1/p' "$file" >> "$SOURCES" ;;
    esac
done
APT="apt-get -q -o Dir::Etc::SourceList=$SOURCES -o Dir::Etc::SourceParts=/nonexistent \
 -o Dir::State::Lists=$CACHE/apt/lists -o Dir::Cache::Archives=$CACHE/apt/archives \
 -o Debug::NoLocking=1"
RELEASE=$(. /etc/os-release && echo "$VERSION_CODENAME")
if [ ! -f "$CACHE/apt/updated" ]; then
    $APT update
    touch "$CACHE/apt/updated"
fi

# fetch PACKAGE: unpacks the source package into $CACHE/src/PACKAGE and prints that path.
fetch() {
    if [ ! -d "$CACHE/src/$1" ]; then
        rm -rf "$CACHE/src/$1.tmp" && mkdir -p "$CACHE/src/$1.tmp"
        # The newest version first; when its archive cannot be reached (a security
        # mirror, say), the release's own version.
        (cd "$CACHE/src/$1.tmp" && { $APT source "$1" >&2 || { rm -rf ./*; $APT source "$1/$RELEASE" >&2; }; })
        dir=$(find "$CACHE/src/$1.tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)
        mv "$dir" "$CACHE/src/$1"
        rm -rf "$CACHE/src/$1.tmp"
    fi
    echo "$CACHE/src/$1"
}

done_mark() { [ -f "$PREFIX/.built-$1" ]; }
mark() { touch "$PREFIX/.built-$1"; }

cmake_build() { # name source-dir cmake-options...
    name=$1; src=$2; shift 2
    emcmake cmake -S "$src" -B "$CACHE/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
        -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$CACHE/build/$name" -j "$JOBS"
    cmake --install "$CACHE/build/$name"
}

if ! done_mark zlib; then
    src=$(fetch zlib)
    # zlib's CMake file insists on a shared library: its few sources are compiled here.
    mkdir -p "$CACHE/build/zlib" "$PREFIX/lib" "$PREFIX/include"
    cp "$src/zconf.h.in" "$CACHE/build/zlib/zconf.h"
    for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$CACHE/build/zlib" -c "$src/$c.c" -o "$CACHE/build/zlib/$c.o"
    done
    emar rcs "$PREFIX/lib/libz.a" "$CACHE/build/zlib"/*.o
    cp "$src/zlib.h" "$CACHE/build/zlib/zconf.h" "$PREFIX/include/"
    mark zlib
fi
if ! done_mark libpng; then
    src=$(fetch libpng1.6)
    cmake_build libpng "$src" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$PREFIX"
    mark libpng
fi
if ! done_mark freetype; then
    src=$(fetch freetype)
    cmake_build freetype "$src" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
    mark freetype
fi
if ! done_mark sdl2; then
    src=$(fetch libsdl2)
    cmake_build sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    mark sdl2
fi
if ! done_mark sdl2-image; then
    src=$(fetch libsdl2-image)
    cmake_build sdl2-image "$src" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
    mark sdl2-image
fi
if ! done_mark sdl2-ttf; then
    src=$(fetch libsdl2-ttf)
    cmake_build sdl2-ttf "$src" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
    mark sdl2-ttf
fi
if ! done_mark box2d; then
    src=$(fetch box2d)
    cmake_build box2d "$src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
    mark box2d
fi
if ! done_mark bullet; then
    src=$(fetch bullet)
    cmake_build bullet "$src" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
        -DUSE_DOUBLE_PRECISION=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
    mark bullet
fi
if ! done_mark sqlite; then
    src=$(fetch sqlite3)
    # The source tree makes its one-file form (sqlite3.c) with host tools; that file is
    # then compiled for the browser.
    mkdir -p "$CACHE/build/sqlite-host"
    (cd "$CACHE/build/sqlite-host" && "$src/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$CACHE/build/sqlite-host/sqlite3.c" \
        -o "$CACHE/build/sqlite-host/sqlite3.o"
    emar rcs "$PREFIX/lib/libsqlite3.a" "$CACHE/build/sqlite-host/sqlite3.o"
    cp "$CACHE/build/sqlite-host/sqlite3.h" "$PREFIX/include/"
    mark sqlite
fi
# Header-only libraries: their headers only.
for pkg in nlohmann-json3:include/nlohmann spdlog:include/spdlog fmtlib:include/fmt cli11:include/CLI; do
    name=${pkg%%:*}; dir=${pkg#*:}
    if ! done_mark "$name"; then
        src=$(fetch "$name")
        mkdir -p "$PREFIX/include"
        rm -rf "$PREFIX/$dir" && cp -r "$src/$dir" "$PREFIX/$dir"
        mark "$name"
    fi
done
echo "web libraries ready in $PREFIX"
