#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) with Debian's emscripten. The libraries the game
# needs are built once from Debian's source packages into build/web-deps (reused when present);
# the game goes to build/web, and the files a static web server needs end up in build/web/site.
# ORVIK_WEB_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=${ORVIK_WEB_DEPS:-$root/build/web-deps}
jobs=${ORVIK_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
prefix=$deps/prefix

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# --- packages -------------------------------------------------------------------------------
packages=(emscripten chromium dpkg-dev cmake ninja-build nlohmann-json3-dev fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# `apt-get source` needs a source list: one that mirrors the machine's own Debian list.
src_list=/etc/apt/sources.list.d/orvik-deb-src.sources
need_update=0
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee "$src_list" >/dev/null
  else
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      as_root tee /etc/apt/sources.list.d/orvik-deb-src.list >/dev/null
  fi
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  echo "web: installing ${missing[*]:-source lists}"
  as_root apt-get update -q
  if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends \
      "${missing[@]}"
  fi
fi

# The JavaScript optimiser needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs

# --- libraries from Debian's sources ----------------------------------------------------------
mkdir -p "$deps/src" "$deps/stamp" "$prefix"
# build_lib NAME SOURCE-PACKAGE CMAKE-ARGS...
build_lib() {
  local name=$1 pkg=$2
  shift 2
  [ -f "$deps/stamp/$name" ] && return 0
  echo "web: building $name from Debian's $pkg"
  local dir
  dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" 2>/dev/null | head -1)
  if [ -z "$dir" ]; then
    (cd "$deps/src" && apt-get source -q "$pkg" >"$deps/source-$name.log" 2>&1)
    dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  fi
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$dir" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 ||
    { tail -40 "$deps/build-$name.log"; return 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build-$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/build-$name.log" 2>&1 ||
    { tail -40 "$deps/build-$name.log"; return 1; }
  touch "$deps/stamp/$name"
}

build_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON &
sdl_pid=$!
# These do not need SDL: built while SDL's configure runs.
build_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
wait $sdl_pid
build_lib sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
build_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
build_lib sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

# nlohmann/json is header-only: the Debian package's headers, beside the libraries.
if [ ! -d "$prefix/include/nlohmann" ]; then
  mkdir -p "$prefix/include"
  cp -r /usr/include/nlohmann "$prefix/include/"
fi

# --- the game ---------------------------------------------------------------------------------
if [ "${1:-}" = deps ]; then exit 0; fi
echo "web: building the game"
cmake --preset web -DORVIK_WEB_PREFIX="$prefix" >/dev/null
cmake --build --preset web -j "$jobs"
echo "web: the site is in build/web/site (orvik.html); serve it with any static web server"
