#!/usr/bin/env bash
# Builds the Debian package from the build tree into a folder of its own and
# checks what a clean Debian 12 needs of it: dependencies read off the binaries,
# the desktop files in place, and no lintian error.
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
for package in libqt6widgets6 libqt6network6 libqt6webenginewidgets6 libstdc++6 libqt6svg6; do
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
grep -qE '^\./usr/lib/.*vantreel/libvantreel_webengine\.so$' <<<"$files" ||
    { echo "the package lacks the web engine module"; status=1; }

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
lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' |
    tee "$work/lintian.log"
if grep -q '^E: ' "$work/lintian.log"; then
    echo "lintian reports errors"
    status=1
fi
exit $status
