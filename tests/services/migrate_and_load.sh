#!/usr/bin/env bash
# A game saves a cloud slot through tidelorn-server on SQLite; the store is
# copied into PostgreSQL with `tidelorn-server migrate`; the same game then
# loads its slot through a server on PostgreSQL. Runs inside with_postgres.sh.
# Usage: migrate_and_load.sh SERVER GAME SAVE_SCRIPT LOAD_SCRIPT
set -u
server=$1 game=$2 save=$3 load=$4
: "${TIDELORN_TEST_PG_URI:?run through with_postgres.sh}"
dir=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

# Starts the server on the store $1 and the port $2 (0: any free one); sets
# pid and url. The game keeps its token for one server address, so the
# second server takes the first one's port.
start() {
  rm -f "$dir/port"
  TIDELORN_DB=$1 "$server" serve --listen "127.0.0.1:$2" --port-file "$dir/port" &
  pid=$!
  for _ in $(seq 1 200); do
    [ -s "$dir/port" ] && break
    sleep 0.05
  done
  url=http://127.0.0.1:$(cat "$dir/port" 2>/dev/null) || { echo "no server" >&2; exit 1; }
}
stop() {
  kill -TERM "$pid" && wait "$pid" || { echo "the server did not stop cleanly" >&2; exit 1; }
  pid=
}
play() {
  TIDELORN_PLAYER_NAME=Tester "$game" --headless --data "$dir/game" --seed 1 --services "$url" \
    --script "$1"
}

mkdir -p "$dir/game"
start "$dir/server.sqlite3" 0
port=$(cat "$dir/port")
play "$save" || exit 1
stop
"$server" migrate --from "$dir/server.sqlite3" --to "$TIDELORN_TEST_PG_URI" || exit 1
start "$TIDELORN_TEST_PG_URI" "$port"
play "$load" || exit 1
stop
