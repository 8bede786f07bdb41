# Debian packages the build and the tests need, for the Qt major version in
# PROPERTYTREEVIEW_QT_MAJOR (5 unless set); sourced by the other scripts.
PROPERTYTREEVIEW_QT_MAJOR=${PROPERTYTREEVIEW_QT_MAJOR:-5}
PROPERTYTREEVIEW_COMMON_PACKAGES="cmake make g++ pkg-config libbenchmark-dev doxygen abigail-tools
    xvfb dbus-bin dbus-daemon at-spi2-core python3-pyatspi"
PROPERTYTREEVIEW_QT5_PACKAGES="qtbase5-dev qtbase5-private-dev qttools5-dev-tools qttools5-dev"
PROPERTYTREEVIEW_QT6_PACKAGES="qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    qt6-documentation-tools qt6-5compat-dev qt6-qpa-plugins"
case "$PROPERTYTREEVIEW_QT_MAJOR" in
    5)
        PROPERTYTREEVIEW_PACKAGES="$PROPERTYTREEVIEW_COMMON_PACKAGES $PROPERTYTREEVIEW_QT5_PACKAGES"
        # The default build folder of each script gets this suffix.
        PROPERTYTREEVIEW_BUILD_SUFFIX=""
        ;;
    6)
        PROPERTYTREEVIEW_PACKAGES="$PROPERTYTREEVIEW_COMMON_PACKAGES $PROPERTYTREEVIEW_QT6_PACKAGES"
        PROPERTYTREEVIEW_BUILD_SUFFIX="-qt6"
        ;;
    *)
        echo "PROPERTYTREEVIEW_QT_MAJOR must be 5 or 6, not $PROPERTYTREEVIEW_QT_MAJOR" >&2
        exit 1
        ;;
esac

# Prints those of the given Debian packages that are not installed, one per
# line. A virtual package never counts as installed: list the real one.
missing_packages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || echo "$package"
    done
}

# Installs whichever of the given Debian packages are missing, as root or
# through sudo. Elsewhere than on Debian it names them and goes on with
# what CMake finds.
install_missing_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
        echo "No dpkg or apt-get here: not installing the Debian packages $*." >&2
        echo "Going on with what CMake finds; install their like where it stops." >&2
        return 0
    fi
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "Missing packages: ${missing[*]}; run this as root or install sudo." >&2
            return 1
        fi
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
