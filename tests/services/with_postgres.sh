#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL cluster on a free loopback
# port, then stops the cluster and removes it, however the command ends.
# Usage: with_postgres.sh CMD [ARGS...]
# The command finds the cluster's URI in TIDELORN_TEST_PG_URI (database
# `postgres`, user `tidelorn`); the password is in the file PGPASSFILE names,
# never in the URI. The cluster runs as `nobody` when this runs as root,
# since PostgreSQL refuses to run as root.
set -u
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "with_postgres.sh: PostgreSQL's server is not installed (Debian: postgresql)" >&2
  exit 1
fi
[ $# -gt 0 ] || { echo "usage: with_postgres.sh CMD [ARGS...]" >&2; exit 64; }

top=$(mktemp -d "${TMPDIR:-/tmp}/tidelorn-pg.XXXXXX")
chmod 0755 "$top"
data=$top/data
if [ "$(id -u)" -eq 0 ]; then
  owner=nobody
  as_owner() { runuser -u "$owner" -- "$@"; }
else
  owner=$(id -un)
  as_owner() { "$@"; }
fi
mkdir -p "$data" "$top/run"
chown "$owner" "$data" "$top/run"

started=
cleanup() {
  if [ -n "$started" ]; then
    as_owner "$bindir/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1
  fi
  rm -rf "$top"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A random password for the session: the cluster's superuser gets it from a
# file only its owner reads, and clients from a passfile only we read.
password=$(head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n')
pwfile=$top/run/pw
printf '%s\n' "$password" >"$pwfile"
chown "$owner" "$pwfile"
chmod 0600 "$pwfile"
if ! as_owner "$bindir/initdb" -D "$data" -U tidelorn --pwfile="$pwfile" \
     --auth-local=scram-sha-256 --auth-host=scram-sha-256 -E UTF8 --no-sync --no-instructions \
     >"$top/initdb.log" 2>&1; then
  cat "$top/initdb.log" >&2
  exit 1
fi
rm -f "$pwfile"

# A free port is found by trying: the server fails to start on a taken one.
port=
for _ in $(seq 1 20); do
  try=$((20000 + RANDOM % 40000))
  if as_owner "$bindir/pg_ctl" -D "$data" -l "$top/run/server.log" -w -t 30 \
       -o "-c listen_addresses=127.0.0.1 -p $try -c unix_socket_directories=$top/run \
           -c max_connections=300 -c fsync=on -c synchronous_commit=on" \
       start >/dev/null 2>&1; then
    port=$try
    started=1
    break
  fi
done
if [ -z "$port" ]; then
  echo "with_postgres.sh: the cluster did not start" >&2
  cat "$top/run/server.log" >&2 2>/dev/null
  exit 1
fi

passfile=$top/pgpass
printf '127.0.0.1:%s:*:tidelorn:%s\n' "$port" "$password" >"$passfile"
chmod 0600 "$passfile"
export PGPASSFILE=$passfile
export TIDELORN_TEST_PG_URI="postgresql://tidelorn@127.0.0.1:$port/postgres"
"$@"
