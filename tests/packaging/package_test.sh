#!/usr/bin/env bash
# Builds the Debian package from the build tree into a folder of its own and
# checks what a clean Debian 12 needs of it: dependencies read off the binaries,
# the desktop files in place, no lintian error, and that the program, installed by the
# package and by cmake --install, has the calendar export's module where it looks for it and
# starts the vantreel-web installed beside it (this part
# needs an X display, as the test suite has under Xvfb).
# Usage: package_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(find "$work" -maxdepth 1 -name 'vantreel_*.deb')
[ -n "$deb" ] || { echo "no package was made"; exit 1; }

status=0
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
# Read off the binaries (dpkg-shlibdeps), plus the icon engine Qt loads by name.
for package in libqt6widgets6 libqt6network6 libqt6webenginewidgets6 libstdc++6 libqt6svg6 libical3; do
    grep -qxF "$package" <<<"$names" || { echo "Depends lacks $package"; status=1; }
done

files=$(dpkg-deb --contents "$deb" | awk '{print $6}')
expected=(
    ./usr/bin/vantreel
    ./usr/share/applications/vantreel.desktop
    ./usr/share/icons/hicolor/scalable/apps/vantreel.svg
    ./usr/share/metainfo/org.vantreel.Vantreel.metainfo.xml
    ./usr/share/doc/vantreel/copyright
    ./usr/share/doc/vantreel/changelog.gz
    ./usr/share/man/man1/vantreel.1.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/vantreel.png")
done
for file in "${expected[@]}"; do
    grep -qxF "$file" <<<"$files" || { echo "the package lacks $file"; status=1; }
done
grep -qxF ./usr/libexec/vantreel/vantreel-web <<<"$files" ||
    { echo "the package lacks vantreel-web"; status=1; }
grep -qxF ./usr/libexec/vantreel/vantreel-ics.so <<<"$files" ||
    { echo "the package lacks the calendar export's module"; status=1; }

# viewer_started_by PROGRAM: the executable of the vantreel-web that PROGRAM starts once its
# window is up (the default, warming on), or nothing.
viewer_started_by() {
    local program=$1 pid child exe=""
    mkdir -p "$work/config"
    XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 200); do
        for child in $(ps -o pid= --ppid "$pid"); do
            exe=$(readlink "/proc/$child/exe" || true)
            [[ $exe == */vantreel-web ]] && break 2
        done
        exe=""
        sleep 0.1
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$exe"
}

[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
dpkg-deb -x "$deb" "$work/deb-root"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
    { cat "$work/install.log"; exit 1; }
for installed in "$work/deb-root/usr" "$work/prefix"; do
    # The program looks for the export's module at this place beside it.
    [ -f "$installed/libexec/vantreel/vantreel-ics.so" ] ||
        { echo "$installed lacks libexec/vantreel/vantreel-ics.so"; status=1; }
    started=$(viewer_started_by "$installed/bin/vantreel")
    if [ "$started" != "$installed/libexec/vantreel/vantreel-web" ]; then
        echo "$installed/bin/vantreel started '${started}', not its installed vantreel-web"
        status=1
    fi
done

# The program carries its English catalogue compiled in (a catalogue holds its texts in
# UTF-16), so an installed copy speaks English on an English desktop.
dpkg-deb -x "$deb" "$work/root"
python3 - "$work/root/usr/bin/vantreel" <<'EOF' || status=1
import sys
program = open(sys.argv[1], "rb").read()
for text in ("RSS feed address:", "Connection error", "* Times are listed in GMT."):
    if text.encode("utf-16-be") not in program:
        sys.exit(f"the program lacks the English catalogue's {text!r}")
EOF

# Warnings are advice; an error means Debian's tools would refuse the package.
lintian --tag-display-limit 0 "$deb" 2>&1 | { grep -v 'running with root privileges' || true; } |
    tee "$work/lintian.log"
if grep -q '^E: ' "$work/lintian.log"; then
    echo "lintian reports errors"
    status=1
fi
exit $status
