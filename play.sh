#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the game.
# Extra arguments go to the game (for example: ./play.sh --lang ko).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build Release -DTIDELORN_WERROR=ON
exec ./build/tidelorn "$@"
