#!/usr/bin/env bash
# Builds the Debian package, installs it into a fresh Debian 12 chroot and
# starts it there as a user who is not root, on an Xvfb display: the main
# window must appear with the window class of the desktop entry and its icon.
# Needs root (it asks through sudo) and Debian's package mirror; takes a few
# minutes. The chroot is removed at the end.
set -euo pipefail
# A build folder of its own, of the program alone, as a package holds it.
VANTREEL_BUILD=${VANTREEL_BUILD:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-package}
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

vantreel_install_missing "${vantreel_program_packages[@]}" dpkg-dev file debootstrap
vantreel_build -DVANTREEL_TESTS=OFF -DVANTREEL_BENCH=OFF
cmake --build "$VANTREEL_BUILD" --target package
deb=$(ls "$VANTREEL_BUILD"/vantreel_*.deb)

root=$(mktemp -d)
chmod 755 "$root" # the system's root folder, readable by its users
cleanup() {
    vantreel_as_root umount "$root/proc" 2>/dev/null || true
    vantreel_as_root rm -rf "$root"
}
trap cleanup EXIT

vantreel_as_root debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
vantreel_as_root mount -t proc proc "$root/proc"
vantreel_as_root cp "$deb" "$root/tmp/vantreel.deb"
vantreel_as_root chroot "$root" sh -c 'apt-get update -q &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/vantreel.deb xvfb xauth x11-utils'
vantreel_as_root chroot "$root" useradd -m trader

# The entry's files are where the desktop looks for them.
for file in usr/share/applications/vantreel.desktop usr/share/icons/hicolor/scalable/apps/vantreel.svg \
    usr/share/icons/hicolor/48x48/apps/vantreel.png usr/share/metainfo/org.vantreel.Vantreel.metainfo.xml; do
    [ -f "$root/$file" ] || { echo "missing: /$file"; exit 1; }
done

# Runs the entry's Exec line as the user and reads the main window's class and icon.
vantreel_as_root chroot "$root" su - trader -c 'xvfb-run -a sh -c "
    command=\$(sed -n s/^Exec=//p /usr/share/applications/vantreel.desktop)
    \$command & pid=\$!
    for attempt in \$(seq 100); do
        window=\$(xwininfo -root -tree | sed -n \"s/^ *\\(0x[0-9a-f]*\\) \\\"Vantreel  \\\".*/\\1/p\" | head -n 1)
        [ -n \"\$window\" ] && break
        sleep 0.1
    done
    [ -n \"\$window\" ] || { echo no main window; exit 1; }
    xprop -id \$window WM_CLASS
    xprop -id \$window _NET_WM_ICON | grep -o \"Icon ([0-9]* x [0-9]*)\" | tr \"\\n\" \" \"; echo
    kill \$pid
"' | tee "$root/tmp/started.log"
grep -q '"Vantreel"' "$root/tmp/started.log"
grep -q 'Icon (128 x 128)' "$root/tmp/started.log"
echo "The package installs and starts on a clean Debian 12 as a user who is not root."
