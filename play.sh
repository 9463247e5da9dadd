#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the game.
# Extra arguments go to the game (for example: ./play.sh --lang ko).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build Release -DTIDELORN_WERROR=ON
if ./build/tidelorn --help | grep -q -- '--offscreen'; then
  exec ./build/tidelorn "$@"
fi
# Without a window in this build, the game runs headless with its console on
# standard input.
echo "Tidelorn console: type 'help' for the commands, Ctrl-D to quit." >&2
exec ./build/tidelorn --headless "$@"
