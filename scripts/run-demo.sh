#!/usr/bin/env bash
# Builds the library and launches the demo host application. Arguments go
# to the demo, e.g. --screenshot FILE.png or --lang en.
# PROPERTYTREEVIEW_QT_MAJOR=6 builds with Qt 6 instead of Qt 5; BUILD_DIR
# chooses the build directory (default: build-demo, or build-demo-qt6, a
# RelWithDebInfo build of its own beside the tests' Debug one).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
# The rows carry Chinese labels: a CJK font makes them readable.
install_missing_packages $PROPERTYTREEVIEW_PACKAGES fonts-wqy-microhei

build=${BUILD_DIR:-$top/build-demo$PROPERTYTREEVIEW_BUILD_SUFFIX}
cmake -S "$top" -B "$build" -DPROPERTYTREEVIEW_QT_MAJOR="$PROPERTYTREEVIEW_QT_MAJOR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target blockeditor
exec "$build/examples/blockeditor/blockeditor" "$@"
