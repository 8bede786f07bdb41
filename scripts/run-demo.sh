#!/usr/bin/env bash
# Builds the library and launches the demo host application.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
install_missing_packages $PROPERTYTREEVIEW_PACKAGES

build=${BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"
echo "The demo host application is not built yet; the library and its tests are in $build."
