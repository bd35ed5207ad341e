#!/usr/bin/env bash
# Builds the browser version into build/web/site: the program (emcc's .js and .wasm), the
# page, the service worker, the manifest and the assets. Usage: web/build.sh [--out DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$root/build/web
out=$work/site
[ "${1:-}" = --out ] && out=$2
# Debian's emscripten finds its JavaScript optimizer's parser (node-acorn) only here.
export NODE_PATH=/usr/share/nodejs

if ! command -v emcc >/dev/null; then
  echo "web build: emcc is missing; install Debian's emscripten (see .ci/packages)" >&2
  exit 1
fi

# pugixml and utf8proc from Debian's source packages (emscripten's ports would download).
src=$work/c-sources
mkdir -p "$src"
if ! compgen -G "$src/pugixml-*/src/pugixml.cpp" >/dev/null || ! compgen -G "$src/utf8proc-*/utf8proc.c" >/dev/null; then
  if ! apt-get source --help >/dev/null 2>&1 || ! command -v dpkg-source >/dev/null; then
    echo "web build: apt-get source and dpkg-source are needed for the C libraries' sources" >&2
    exit 1
  fi
  if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
    if [ "$(id -u)" != 0 ]; then
      echo "web build: add a deb-src entry for this Debian release (as root) so apt-get source works" >&2
      exit 1
    fi
    # shellcheck disable=SC1091
    . /etc/os-release
    cat >/etc/apt/sources.list.d/mindgrid-src.sources <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    apt-get update -qq
  fi
  (cd "$src" && apt-get source -qq pugixml utf8proc 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
fi

emcmake cmake -S web -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release -DMINDGRID_C_SOURCES="$src" >/dev/null
cmake --build "$work/cmake" -j"${MINDGRID_JOBS:-4}"
# Debian's Python: the site's tools use its Brotli and fontTools packages (see .ci/packages).
py=/usr/bin/python3
[ -x $py ] || py=python3
$py web/make_site.py --program "$work/cmake" --out "$out"
echo "web build: $out"
