#!/usr/bin/env bash
# Builds the library and runs every test. Extra arguments go to CMake.
# PROPERTYTREEVIEW_QT_MAJOR=6 builds with Qt 6 instead of Qt 5; BUILD_DIR
# chooses the build directory (default: build, or build-qt6).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
install_missing_packages $PROPERTYTREEVIEW_PACKAGES

build=${BUILD_DIR:-$top/build$PROPERTYTREEVIEW_BUILD_SUFFIX}
cmake -S "$top" -B "$build" -DPROPERTYTREEVIEW_QT_MAJOR="$PROPERTYTREEVIEW_QT_MAJOR" -DCMAKE_BUILD_TYPE=Debug -DPROPERTYTREEVIEW_WERROR=ON "$@"
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
