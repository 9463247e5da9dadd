#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, then configures
# and builds the given CMake build type into the given folder.
# Usage: scripts/setup.sh BUILD_DIR BUILD_TYPE [extra cmake args...]
# With TIDELORN_SETUP_TESTS=1 it also installs what only the tests use, with
# TIDELORN_SETUP_WEB=1 what the web build and its browser tests use.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev fonts-wqy-microhei
  libcurl4-openssl-dev ca-certificates nlohmann-json3-dev libsqlite3-dev libstb-dev
  libcpp-httplib-dev libssl-dev libmd-dev libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev libegl-dev libegl1 libegl-mesa0 libgl1-mesa-dri libpq-dev
)
# Only the tests need these: the format check, a virtual X display with a
# mouse to drive the real window, and a PostgreSQL server for the services'
# store.
if [ "${TIDELORN_SETUP_TESTS:-0}" = 1 ]; then
  PACKAGES+=(clang-format xvfb xauth xdotool postgresql)
fi
# The web build: the WebAssembly compiler, the font subsetter and the browser
# that runs the page's tests.
if [ "${TIDELORN_SETUP_WEB:-0}" = 1 ]; then
  PACKAGES+=(emscripten fonttools chromium nodejs)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
  elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    echo "Cannot install packages without root or sudo. Run this, then try again:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! { "${SUDO[@]}" apt-get update -qq &&
         "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; }; then
    echo "Installing failed. Run this as root, then try again:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

build_dir=$1
build_type=$2
shift 2
jobs=$(nproc 2>/dev/null || echo 2)
# Configured every time, so a folder first made with another build type or
# other options is brought back to what was asked for.
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" "$@" >/dev/null
cmake --build "$build_dir" -j "$jobs"
