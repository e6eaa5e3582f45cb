#!/usr/bin/env bash
# Starts the program on the X display and checks what a dock reads off its main
# window: the class that the desktop entry's StartupWMClass names, so the window
# is grouped under the entry, and an icon at sizes up to 128 px, drawn from the
# SVG rather than scaled up from a small picture.
# Usage: window_identity_test.sh PROGRAM DESKTOP_FILE
set -euo pipefail
program=$1
desktop_file=$2
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 77; }

expected=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ -n "$expected" ] || { echo "the desktop entry names no StartupWMClass"; exit 1; }

# Settings and cache of its own, not the user's.
folder=$(mktemp -d)
XDG_CONFIG_HOME=$folder/config XDG_CACHE_HOME=$folder/cache QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$folder"' EXIT

# Other tests may show windows with the same title: take the one of this process.
for _ in $(seq 100); do
    for id in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Vantreel  ".*/\1/p'); do
        if xprop -id "$id" _NET_WM_PID | grep -qw "$pid"; then
            class=$(xprop -id "$id" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"/\1/p')
            echo "window class: $class, StartupWMClass: $expected"
            [ "$class" = "$expected" ] || exit 1
            sizes=$(xprop -id "$id" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
            echo "icon sizes: $sizes"
            grep -q 'Icon (128 x 128)' <<<"$sizes"
            exit
        fi
    done
    kill -0 "$pid" || { echo "the program ended"; exit 1; }
    sleep 0.1
done
echo "no main window appeared"
exit 1
