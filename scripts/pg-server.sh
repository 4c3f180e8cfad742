# Sourced by the test and bench scripts: a throwaway PostgreSQL cluster in a
# temporary folder, reachable only through a Unix socket in that folder.
# pg_start exports OVIK_TEST_PGHOST/PORT/USER; pg_stop removes everything.
# It also exports where the cluster lives (OVIK_TEST_PGDATA, OVIK_TEST_PGBIN,
# OVIK_TEST_PGOPTS): a test that plays a server restart or outage stops and
# starts the same cluster with pg_server_down / pg_server_up.
# The tests log in as "ovik", a plain role that may create databases, as a
# shop's server would have it; OVIK_TEST_PGSUPERUSER names the superuser.

PG_TMP=""
PG_PORT=55432

_pg_bindir() {
  local d
  d=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  [[ -n "$d" && -x "$d/initdb" ]] || { echo "PostgreSQL server binaries not found" >&2; return 1; }
  echo "$d"
}

_pg_as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

pg_start() {
  local bindir
  bindir=$(_pg_bindir) || return 1
  PG_TMP=$(mktemp -d /tmp/ovik-pg.XXXXXX)
  if [[ $(id -u) -eq 0 ]]; then chown postgres: "$PG_TMP"; fi
  _pg_as_owner "$bindir/initdb" -D "$PG_TMP/data" -U postgres --auth=trust \
      --encoding=UTF8 --locale=C.UTF-8 >"$PG_TMP/initdb.log" 2>&1 \
    || { cat "$PG_TMP/initdb.log" >&2; return 1; }
  export OVIK_TEST_PGDATA="$PG_TMP/data"
  export OVIK_TEST_PGBIN="$bindir"
  export OVIK_TEST_PGOPTS="-k $PG_TMP -p $PG_PORT -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300"
  pg_server_up || return 1
  "$bindir/psql" -h "$PG_TMP" -p "$PG_PORT" -U postgres -d postgres -qAt \
      -c "CREATE ROLE ovik LOGIN CREATEDB" >/dev/null \
    || { echo "Could not create the test login" >&2; return 1; }
  export OVIK_TEST_PGHOST="$PG_TMP"
  export OVIK_TEST_PGPORT="$PG_PORT"
  export OVIK_TEST_PGUSER=ovik
  export OVIK_TEST_PGSUPERUSER=postgres
}

# The cluster of pg_start, stopped as an administrator's restart stops it
# (sessions ended) and started again; usable from a child shell through the
# exported variables.
pg_server_down() {
  _pg_as_owner "$OVIK_TEST_PGBIN/pg_ctl" -D "$OVIK_TEST_PGDATA" -m fast -w stop >/dev/null
}

pg_server_up() {
  _pg_as_owner "$OVIK_TEST_PGBIN/pg_ctl" -D "$OVIK_TEST_PGDATA" -l "$OVIK_TEST_PGDATA/../server.log" -w \
      -o "$OVIK_TEST_PGOPTS" start >/dev/null \
    || { cat "$OVIK_TEST_PGDATA/../server.log" >&2; return 1; }
}

pg_stop() {
  [[ -n "$PG_TMP" ]] || return 0
  local bindir
  bindir=$(_pg_bindir) || return 0
  _pg_as_owner "$bindir/pg_ctl" -D "$PG_TMP/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PG_TMP"
  PG_TMP=""
  unset OVIK_TEST_PGDATA OVIK_TEST_PGBIN OVIK_TEST_PGOPTS
}
