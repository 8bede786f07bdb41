#!/usr/bin/env bash
# Usage: AccessibilityClient.sh <demo program>
# Runs the demo on a virtual X display, on a session bus of its own with the
# AT-SPI accessibility bus, and has AccessibilityClient.py read and work its
# property view as a screen reader does. Exits 77, a skip, with the reason
# where no X server, session bus, accessibility bus or AT-SPI client can be
# had; 1 when a check fails.
set -u
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
skip() {
    echo "SKIP: $*"
    exit 77
}

if [ "${1:-}" != "--inside" ]; then
    program=$1
    command -v Xvfb >/dev/null 2>&1 || skip "no Xvfb (Debian package xvfb)"
    command -v dbus-run-session >/dev/null 2>&1 || skip "no dbus-run-session (Debian package dbus-bin)"
    command -v dbus-send >/dev/null 2>&1 || skip "no dbus-send (Debian package dbus-bin)"
    "$python" -c 'import pyatspi' 2>/dev/null || skip "no pyatspi for $python (Debian package python3-pyatspi)"
    started=$(mktemp)
    dbus-run-session -- "$0" --inside "$program" "$started"
    status=$?
    inside=$(cat "$started")
    rm -f "$started"
    [ -n "$inside" ] || skip "the session bus did not start"
    exit $status
fi

program=$2
echo started > "$3"
work=$(mktemp -d)
pids=()
cleanup() {
    [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes the number of a free display once it serves it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.2
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; skip "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$work/display")"

# The demo's settings stay in the work folder, so that no earlier run's
# folds or filter change what it shows. The demo is the first to ask for
# the accessibility bus: on this bare X server, a bus that was started
# before it never saw it (Qt 5.15, run as root).
# Under AddressSanitizer, strict string checks take the keymap text that
# libxkbcommon-x11 hands strndup() without a terminating NUL for an
# overflow: not the demo's code, and within the length strndup() reads.
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}}" \
    "$program" --select AI-101,PID-101 >"$work/demo.log" 2>&1 &
demo=$!
pids+=($demo)

bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "org.freedesktop.DBus.$@" 2>/dev/null
}
# Whether the demo has joined the session bus, where it waits for the
# accessibility bus.
demo_on_bus() {
    local name
    for name in $(bus ListNames | grep -o '":[0-9.]*"' | tr -d '"'); do
        bus GetConnectionUnixProcessID "string:$name" | grep -q "uint32 $demo\$" && return 0
    done
    return 1
}
for _ in $(seq 300); do
    demo_on_bus && break
    kill -0 "$demo" 2>/dev/null || break
    sleep 0.2
done
if ! demo_on_bus; then
    echo "The demo did not join the session bus; its output:"
    cat "$work/demo.log"
    exit 1
fi
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 \
    || skip "the AT-SPI accessibility bus did not start (Debian package at-spi2-core)"
"$python" "$here/AccessibilityClient.py"
status=$?
[ $status -eq 0 ] || { echo "--- the demo's output:"; cat "$work/demo.log"; }
exit $status
