#!/usr/bin/env bash
# Runs every benchmark under bench/ on SQLite and on a throwaway PostgreSQL.
set -uo pipefail
BUILD_DIR=${1:-build}
cd "$(dirname "$0")/.."
source scripts/pg-server.sh
trap pg_stop EXIT
export QT_QPA_PLATFORM=offscreen
pg_start || { echo "PostgreSQL benchmarks skipped: server did not start" >&2; }
rc=0
for b in "$BUILD_DIR"/bench/bench_*; do
  [[ -x "$b" && -f "$b" ]] || continue
  echo "=== $(basename "$b") ==="
  "$b" || rc=1
done
exit $rc
