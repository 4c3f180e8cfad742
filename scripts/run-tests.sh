#!/usr/bin/env bash
# Runs every test through CTest, once on SQLite and once on a throwaway
# PostgreSQL server. Fails when any test fails on either backend.
set -uo pipefail
BUILD_DIR=${1:-build}
cd "$(dirname "$0")/.."
source scripts/pg-server.sh
trap pg_stop EXIT

export QT_QPA_PLATFORM=offscreen
JOBS=$(nproc)
rc=0

echo "=== Tests on SQLite ==="
OVIK_TEST_BACKEND=sqlite ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" || rc=1

echo "=== Tests on PostgreSQL ==="
if pg_start; then
  OVIK_TEST_BACKEND=postgresql ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" || rc=1
else
  echo "Could not start the PostgreSQL test server" >&2
  rc=1
fi
exit $rc
