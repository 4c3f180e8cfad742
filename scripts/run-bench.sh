#!/usr/bin/env bash
# Runs every benchmark under bench/ at full sizes on SQLite and on a
# throwaway PostgreSQL. With --quick: each once on SQLite at small sizes,
# judging no target, only to show that every bench still runs to its end
# (CI); fails when one aborts, exits non-zero or all take over the budget.
#   scripts/run-bench.sh [--quick] [build-dir]
set -uo pipefail
QUICK=0
if [[ ${1:-} == --quick ]]; then QUICK=1; shift; fi
BUILD_DIR=${1:-build}
BUDGET_S=${OVIK_BENCH_QUICK_BUDGET:-60}
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
if [[ $QUICK == 1 ]]; then
  unset OVIK_TEST_PGHOST OVIK_TEST_PGPORT OVIK_TEST_PGUSER
else
  source scripts/pg-server.sh
  trap pg_stop EXIT
  pg_start || { echo "PostgreSQL benchmarks skipped: server did not start" >&2; }
fi
rc=0
count=0
start=$(date +%s%N)
for b in "$BUILD_DIR"/bench/bench_*; do
  [[ -x "$b" && -f "$b" ]] || continue
  count=$((count + 1))
  echo "=== $(basename "$b") ==="
  if [[ $QUICK == 1 ]]; then "$b" --quick; else "$b"; fi
  status=$?
  if [[ $status != 0 ]]; then
    echo "FAILED: $(basename "$b") exited with $status" >&2
    rc=1
  fi
done
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
if [[ $count == 0 ]]; then
  echo "No benchmark found under $BUILD_DIR/bench" >&2
  rc=1
fi
printf '\n%d benchmarks in %d.%03d s\n' "$count" $((elapsed_ms / 1000)) $((elapsed_ms % 1000))
if [[ $QUICK == 1 && $elapsed_ms -gt $((BUDGET_S * 1000)) ]]; then
  echo "FAILED: the quick benchmarks took over ${BUDGET_S} s" >&2
  rc=1
fi
exit $rc
