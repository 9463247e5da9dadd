#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Release build
# with warnings as errors, the same suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the format check.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)

scripts/setup.sh build Release -DTIDELORN_WERROR=ON
(cd build && ctest --output-on-failure -j "$jobs")

scripts/setup.sh build-asan Debug -DTIDELORN_WERROR=ON -DTIDELORN_SANITIZE=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs")

scripts/format-check.sh
echo "All tests passed."
