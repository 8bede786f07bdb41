#!/usr/bin/env bash
# Builds the benchmarks with optimisation and prints their figures, then a
# summary of the ratios against their targets. Extra arguments go to the
# benchmark (e.g. --benchmark_filter=A_). PROPERTYTREEVIEW_QT_MAJOR=6 builds
# with Qt 6; BUILD_DIR defaults to build-release (build-release-qt6).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
install_missing_packages $PROPERTYTREEVIEW_PACKAGES

build=${BUILD_DIR:-$top/build-release$PROPERTYTREEVIEW_BUILD_SUFFIX}
cmake -S "$top" -B "$build" -DPROPERTYTREEVIEW_QT_MAJOR="$PROPERTYTREEVIEW_QT_MAJOR" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)" --target propertytreeview_bench
"$build/bench/propertytreeview_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.1 --summary "$@"
