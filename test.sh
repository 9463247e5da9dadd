#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Release build
# with warnings as errors, the same suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the web build with its browser tests in headless
# Chromium, the format check and the layer check.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)
export TIDELORN_SETUP_TESTS=1

scripts/setup.sh build Release -DTIDELORN_WERROR=ON
(cd build && ctest --output-on-failure -j "$jobs")

# The desktop install lays out the game, its menu entry and every icon size,
# and the services server beside the game with its example systemd unit.
install_dir=$(mktemp -d)
cmake --install build --prefix "$install_dir" >/dev/null
unit=share/doc/tidelorn/examples/tidelorn-server@.service
for f in bin/tidelorn bin/tidelorn-server share/applications/tidelorn.desktop \
         share/icons/hicolor/16x16/apps/tidelorn.png share/icons/hicolor/256x256/apps/tidelorn.png \
         "$unit"; do
  [ -e "$install_dir/$f" ] || { echo "install is missing $f" >&2; exit 1; }
done
"$install_dir/bin/tidelorn-server" --help >/dev/null || { echo "tidelorn-server does not run" >&2; exit 1; }
grep -qx "ExecStart=$install_dir/bin/tidelorn-server serve .*" "$install_dir/$unit" &&
  grep -qx "KillSignal=SIGTERM" "$install_dir/$unit" &&
  grep -qx "User=tidelorn-server" "$install_dir/$unit" ||
  { echo "the systemd unit does not run the installed server as its own user" >&2; exit 1; }
rm -rf "$install_dir"

scripts/setup.sh build-asan Debug -DTIDELORN_WERROR=ON -DTIDELORN_SANITIZE=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs")

# The web build, served by the Release build's tidelorn-server, in headless
# Chromium (found on PATH, or $TIDELORN_CHROMIUM).
scripts/web.sh
node web/tests/run.mjs build/tidelorn-server build-web/site

scripts/format-check.sh
scripts/layer-check.sh
echo "All tests passed."
