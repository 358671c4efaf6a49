#!/usr/bin/env bash
# pg-oracle.sh start|stop <folder>: a throwaway PostgreSQL 15 cluster for the
# tests that use PostgreSQL as an oracle. start makes <folder>, initialises a
# cluster there, starts it on a free port of 127.0.0.1 and writes the port to
# <folder>/port; stop stops it and removes <folder>. PostgreSQL refuses to run
# as root: as root the cluster belongs to the postgres system user.
set -euo pipefail
action=${1:?start or stop}
T=${2:?folder}
BIN=/usr/lib/postgresql/15/bin
if [ "$(id -u)" = 0 ]; then
  as() { runuser -u postgres -- "$@"; }
else
  as() { "$@"; }
fi
case "$action" in
start)
  rm -rf "$T"
  mkdir -p "$T"
  [ "$(id -u)" = 0 ] && chown postgres "$T"
  # Stopped again on every way out but success.
  trap 'as "$BIN/pg_ctl" -D "$T/pg" stop -m immediate >/dev/null 2>&1 || true' EXIT
  # UTF-8 whatever the caller's locale: the oracles compare non-ASCII texts.
  as "$BIN/initdb" -D "$T/pg" -A trust -U postgres -E UTF8 --locale=C >"$T/initdb.log" 2>&1
  PORT=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  as "$BIN/pg_ctl" -D "$T/pg" -w -l "$T/pg.log" -o "-p $PORT -k $T -c listen_addresses=127.0.0.1" start >/dev/null
  echo "$PORT" >"$T/port"
  trap - EXIT
  ;;
stop)
  if [ -d "$T/pg" ]; then as "$BIN/pg_ctl" -D "$T/pg" stop -m fast >/dev/null 2>&1 || true; fi
  rm -rf "$T"
  ;;
*)
  echo "pg-oracle.sh start|stop <folder>" >&2
  exit 2
  ;;
esac
