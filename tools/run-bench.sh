#!/usr/bin/env bash
# Builds and runs the benchmarks, then prints one table of ratios, each figure
# against a baseline measured in the same run (see docs/performance.md).
# Usage: tools/run-bench.sh [build folder] [extra benchmark options]
set -euo pipefail
build=${1:-build}
shift || true
cmake --build "$build" -j2 --target checkgrid_bench
# The widget figures paint off screen: no display is needed.
export QT_QPA_PLATFORM=offscreen
# The SQL window's figures on PostgreSQL run against a private server of their own.
here=$(dirname "$0")
pointer=$(mktemp)
trap '"$here"/postgres-cluster.sh stop "$pointer" >/dev/null; rm -f "$pointer"' EXIT
"$here"/postgres-cluster.sh start "$pointer" || echo "the PostgreSQL figures will not run"
export CHECKGRID_POSTGRES_POINTER=$pointer
# Five repetitions of at least half a second each; the table takes their
# medians. Shorter runs moved the widget ratios by a third between runs on a
# shared two-core machine.
"$build/bin/checkgrid_bench" --benchmark_min_time=0.5 --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@"
