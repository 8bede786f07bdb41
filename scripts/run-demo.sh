#!/usr/bin/env bash
# Builds the library and launches the demo host application. Arguments go
# to the demo, e.g. --screenshot FILE.png or --lang en.
# BUILD_DIR chooses the build directory (default: build).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
# The rows carry Chinese labels: a CJK font makes them readable.
install_missing_packages $PROPERTYTREEVIEW_PACKAGES fonts-wqy-microhei

build=${BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target blockeditor
exec "$build/examples/blockeditor/blockeditor" "$@"
