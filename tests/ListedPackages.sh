#!/usr/bin/env bash
# Usage: ListedPackages.sh <source dir> <Qt major>
# The scripts install only the listed packages that dpkg does not show as
# installed. A listed name that dpkg never shows so, a virtual package or a
# misspelt one, would make every run call apt-get: each listed package must
# be installed, or at least be a real package that apt could install.
set -euo pipefail
PROPERTYTREEVIEW_QT_MAJOR=$2
. "$1/scripts/packages.sh"
if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "No dpkg here: nothing to check."
    exit 0
fi
status=0
for package in $(missing_packages $PROPERTYTREEVIEW_PACKAGES); do
    if [ -z "$(apt-cache show --no-all-versions "$package" 2>/dev/null)" ]; then
        echo "scripts/packages.sh lists $package, which is not a real package: list the one that provides it."
        status=1
    fi
done
exit $status
