#!/usr/bin/env bash
# Runs one console script of the game against a real tidelorn-server on
# 127.0.0.1, on a free port and a fresh database holding the test coupons:
# a SQLite file, or the PostgreSQL database of $TIDELORN_TEST_PG_URI when
# run inside with_postgres.sh.
# Usage: run_with_server.sh SERVER GAME SCRIPT MODE
#   MODE up:          the game's services and coupons are the server's
#   MODE non-integer: coupons go to a route that answers JSON, not an integer
#   MODE down:        the server is stopped before the game starts
set -u
server=$1 game=$2 script=$3 mode=$4
dir=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
db=${TIDELORN_TEST_PG_URI:-$dir/server.sqlite3}
"$server" coupon add 12345678 5000 --db "$db" || exit 1
"$server" coupon add 30000000 30000 --db "$db" || exit 1
"$server" coupon add 23456789 -40 --db "$db" || exit 1
"$server" coupon add 34567890 -20 --db "$db" || exit 1
"$server" coupon add 45678901 -500 --db "$db" || exit 1
"$server" serve --db "$db" --listen 127.0.0.1:0 --port-file "$dir/port" &
pid=$!
for _ in $(seq 1 200); do
  [ -s "$dir/port" ] && break
  sleep 0.05
done
port=$(cat "$dir/port" 2>/dev/null) || { echo "the server did not start" >&2; exit 1; }
url=http://127.0.0.1:$port
case $mode in
  non-integer) export TIDELORN_COUPONSERVICEURL=$url/v1/status ;;
  down)
    kill -TERM "$pid"
    wait "$pid"
    pid=
    ;;
esac
mkdir -p "$dir/game"
TIDELORN_PLAYER_NAME=Tester "$game" --headless --data "$dir/game" --seed 1 --services "$url" \
  --script "$script"
