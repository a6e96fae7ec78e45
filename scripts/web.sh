#!/usr/bin/env bash
# The game in a browser: WebAssembly through Debian's emscripten, with every library built from
# Debian's source packages.
#   scripts/web.sh          build build/web (lumenhaus.html/.js/.wasm/.data)
#   scripts/web.sh serve    build, then serve build/web on 127.0.0.1 (PORT, default 8765)
#   scripts/web.sh test     build, then play Level_1 in headless Chromium (tests/web/run.sh)
#   scripts/web.sh deps     only the libraries (cached by source version)
# JOBS (default 2) jobs at a time; LUMEN_CPUS (a taskset list, e.g. 2-14) keeps every tool on
# those cores.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=${JOBS:-$(nproc)}
run() { if [ -n "${LUMEN_CPUS:-}" ]; then taskset -c "$LUMEN_CPUS" "$@"; else "$@"; fi; }
log() { echo "web: $*" >&2; }
# Debian's emscripten finds its node modules (acorn) where Debian's node looks; another node on
# PATH needs to be told.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Source packages and the versions built. A version is pinned so that the cache key says what is
# inside; when the archive drops one, bump it here (apt-cache showsrc NAME lists what it has).
SOURCES=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "box2d=2.4.1-3"
)
# Bump when the way a library is built changes, so old prefixes are not reused.
RECIPE=2

need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then sudo "$@"; else log "needs root for: $*"; return 1; fi
  else "$@"; fi
}

apt_install() {
  local missing=()
  for p in "$@"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  need_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive need_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt-get source needs a deb-src line; add one beside the system's deb lines when there is none.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then return 0; fi
  log "adding deb-src entries for the Debian archive"
  local f=/etc/apt/sources.list.d/lumenhaus-web-src.sources
  need_root tee "$f" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  need_root apt-get update -qq
}

ensure_tools() {
  apt_install emscripten cmake ninja-build dpkg-dev python3 nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev \
    libstb-dev fonts-dejavu-core fontconfig gzip
}

# Header-only libraries come from the host's -dev packages (the same versions the desktop uses).
HEADERS=(nlohmann spdlog fmt CLI stb)
HEADER_PKGS=(nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libstb-dev)
CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/lumenhaus-web
cache_key() {
  (printf '%s\n' "${SOURCES[@]}" "recipe $RECIPE"; emcc --version 2>/dev/null | head -1
   dpkg-query -W "${HEADER_PKGS[@]}" 2>/dev/null) | sha256sum | cut -c1-16
}

# A configure step that leaves a half-built prefix behind must not count: the prefix is made in a
# scratch folder and moved into place whole.
build_deps() {
  KEY=$(cache_key)
  PREFIX=$CACHE/deps-$KEY
  if [ -f "$PREFIX/.complete" ]; then log "libraries: cached in $PREFIX"; return 0; fi
  ensure_deb_src
  local work=$CACHE/work-$KEY stage=$CACHE/stage-$KEY
  rm -rf "$work" "$stage"
  mkdir -p "$work/src" "$stage"
  local start=$SECONDS
  (cd "$work/src" && for s in "${SOURCES[@]}"; do
     log "fetching source $s"
     apt-get source -qq "$s" >/dev/null 2>"$work/fetch.log" || { cat "$work/fetch.log" >&2; exit 1; }
   done)
  local P=$stage
  local cm=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P"
            -DCMAKE_FIND_ROOT_PATH="$P" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
            -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2")
  src() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }
  cmake_lib() {  # folder-glob, then cmake options
    local dir; dir=$(src "$1"); shift
    log "building $(basename "$dir")"
    run emcmake cmake -S "$dir" -B "$dir/_build" "${cm[@]}" "$@" >"$dir/_build.log" 2>&1 \
      && run cmake --build "$dir/_build" -j"$JOBS" >>"$dir/_build.log" 2>&1 \
      && run cmake --install "$dir/_build" >>"$dir/_build.log" 2>&1 \
      || { tail -40 "$dir/_build.log" >&2; log "building $(basename "$dir") failed (log: $dir/_build.log)"; exit 1; }
  }
  # zlib's CMake file wants a Windows resource the Debian source drops; its own configure is enough.
  local z; z=$(src 'zlib-*')
  log "building $(basename "$z")"
  (cd "$z" && run emconfigure ./configure --static --prefix="$P" && run emmake make -j"$JOBS" libz.a \
     && run emmake make install) >"$z/_build.log" 2>&1 || { tail -40 "$z/_build.log" >&2; exit 1; }
  cmake_lib 'libpng1.6-*' -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include"
  # Over the zlib above: without one, freetype compiles its own copy in, and the names clash.
  cmake_lib 'freetype-*' -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include"
  cmake_lib 'libsdl2-2*' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cmake_lib 'libsdl2-image-*' -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SVG=OFF \
    -DPNG_LIBRARY="$P/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$P/include" \
    -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include"
  cmake_lib 'libsdl2-ttf-*' -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
  cmake_lib 'libsdl2-mixer-*' -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
  cmake_lib 'box2d-*' -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  for h in "${HEADERS[@]}"; do cp -r "/usr/include/$h" "$P/include/"; done
  printf '%s\n' "${SOURCES[@]}" >"$P/.sources"
  touch "$P/.complete"
  rm -rf "$PREFIX"
  mv "$stage" "$PREFIX"
  rm -rf "$work"
  log "libraries built in $((SECONDS - start)) s into $PREFIX"
}

NATIVE_PRESET=${LUMEN_NATIVE_PRESET:-default}
NATIVE=$ROOT/build/$NATIVE_PRESET
STAGE=$ROOT/build/web-stage

# The host build draws the art and generates the catalogues; CI has built it already.
build_native() {
  [ -f "$NATIVE/build.ninja" ] || run cmake --preset "$NATIVE_PRESET" >/dev/null
  run cmake --build "$NATIVE" -j"$JOBS" --target lumenhaus-web-art lumen_content lumen_catalogues >/dev/null
}

# The page's files: the native content with the art drawn to PNG, and the UI fonts. The hash
# file changes only when what is staged does, and the link depends on it (the .data comes from
# the link).
stage_content() {
  local next=$STAGE/next
  rm -rf "$next"
  mkdir -p "$next/fonts"
  cp -r "$NATIVE/share/content" "$next/content"
  run "$NATIVE/src/app/lumenhaus-web-art" "$next/content" 1 >&2
  for face in "DejaVu Sans:regular" "DejaVu Sans:bold"; do
    local file; file=$(fc-match -f '%{file}' "$face")
    [ -f "$file" ] || { log "no font for \"$face\" (install fonts-dejavu-core)"; exit 1; }
    cp "$file" "$next/fonts/${face#*:}.ttf"
  done
  local sum; sum=$(cd "$next" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum | cut -c1-64)
  rm -rf "$STAGE/content" "$STAGE/fonts"
  mv "$next/content" "$next/fonts" "$STAGE/"
  rm -rf "$next"
  [ "$(cat "$STAGE/content.hash" 2>/dev/null)" = "$sum" ] || echo "$sum" >"$STAGE/content.hash"
}

build_web() {
  ensure_tools
  build_deps
  local start=$SECONDS
  build_native
  stage_content
  log "content staged in $((SECONDS - start)) s"
  # A page built from the same sources, libraries and content is taken from the cache: a fresh
  # clone (CI) would otherwise compile the whole game again for a change that leaves it alone.
  local page_key page out=$ROOT/build/web
  page_key=$( (echo "$KEY"; cat "$STAGE/content.hash"
               find src web CMakeLists.txt CMakePresets.json -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum) |
             sha256sum | cut -c1-16)
  page=$CACHE/page-$page_key
  if [ -f "$page/lumenhaus.wasm" ] && [ ! -f "$out/build.ninja" ]; then
    mkdir -p "$out"
    cp "$page"/lumenhaus.{html,js,wasm,data} "$out/"
    log "page: cached ($page)"
    return 0
  fi
  run cmake --preset web -DLUMEN_WEB_PREFIX="$PREFIX" -DLUMEN_WEB_CONTENT="$STAGE/content" \
    -DLUMEN_WEB_FONTS="$STAGE/fonts" -DLUMEN_WEB_CONTENT_HASH="$STAGE/content.hash" >/dev/null
  run cmake --build --preset web -j"$JOBS"
  # Keep this page and the two before it.
  mkdir -p "$page.part" && cp "$out"/lumenhaus.{html,js,wasm,data} "$page.part/" && rm -rf "$page" && mv "$page.part" "$page"
  ls -dt "$CACHE"/page-* 2>/dev/null | tail -n +4 | xargs -r rm -rf
  log "built $out/lumenhaus.html in $((SECONDS - start)) s"
}

serve() {
  local port=${PORT:-8765}
  log "serving the game at http://127.0.0.1:$port/lumenhaus.html (Ctrl-C stops)"
  cd "$ROOT/build/web" && exec python3 -m http.server "$port" --bind 127.0.0.1
}

case "${1:-build}" in
  deps) ensure_tools; build_deps ;;
  build) build_web ;;
  serve) build_web; serve ;;
  test) build_web; apt_install chromium; exec "$ROOT/tests/web/run.sh" ;;
  *) log "unknown command ${1:-} (build, serve, test or deps)"; exit 2 ;;
esac
