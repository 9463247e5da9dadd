#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the game.
# Extra arguments go to the game (for example: ./play.sh --lang ko).
# ./play.sh --web builds the web build too and serves it, with the game
# services, on http://127.0.0.1:8080/ (open it in a browser).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  scripts/web.sh
  data=${XDG_DATA_HOME:-$HOME/.local/share}/tidelorn
  mkdir -p "$data"
  echo "Tidelorn is served on http://127.0.0.1:8080/ (Ctrl+C stops it)"
  exec ./build/tidelorn-server serve --web build-web/site --db "$data/web-server.sqlite3" \
    --listen 127.0.0.1:8080
fi
scripts/setup.sh build Release -DTIDELORN_WERROR=ON
exec ./build/tidelorn "$@"
