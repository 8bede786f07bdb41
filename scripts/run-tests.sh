#!/usr/bin/env bash
# Builds the library and runs every test. Extra arguments go to CMake.
# BUILD_DIR chooses the build directory (default: build).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
install_missing_packages $PROPERTYTREEVIEW_PACKAGES

build=${BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPROPERTYTREEVIEW_WERROR=ON "$@"
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
