#!/usr/bin/env bash
# Installs what Vantreel needs from Debian's packages (only what is missing),
# then configures and builds it into ./build. Sourced by run.sh and test.sh.
set -euo pipefail

VANTREEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VANTREEL_BUILD=${VANTREEL_BUILD:-$VANTREEL_ROOT/build}

# What building and running the program needs (run.sh).
vantreel_program_packages=(
    cmake ninja-build g++
    qt6-base-dev qt6-webengine-dev qt6-l10n-tools libgl-dev libqt6svg6 librsvg2-bin libical-dev
    xdg-utils fonts-dejavu-core tzdata
)
# What the tests, benchmarks and fuzz targets need besides (test.sh).
vantreel_test_packages=(
    pkg-config libxcb1-dev libxcb-xtest0-dev dpkg-dev file lintian desktop-file-utils appstream
    libgtest-dev libgmock-dev libbenchmark-dev python3-feedparser python3-icalendar
    libpugixml-dev libxml2-dev libexpat1-dev
    xvfb xauth x11-utils dbus-daemon
    clang libclang-rt-dev clang-format clang-tidy
)

vantreel_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# vantreel_install_missing PACKAGE...
vantreel_install_missing() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    vantreel_as_root apt-get update -q
    vantreel_as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# vantreel_build CMAKE_OPTION...: the options are cache options, so they hold
# for later builds of the same folder until another build sets them again.
vantreel_build() {
    cmake -S "$VANTREEL_ROOT" -B "$VANTREEL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$VANTREEL_BUILD" --parallel
}

# How many compile jobs fit: one for every per_job_mb megabytes of available memory, at least
# one and no more than the processors.
vantreel_jobs_within_memory() {
    local per_job_mb=$1 available_mb jobs
    available_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
    jobs=$((available_mb / per_job_mb))
    if ((jobs > $(nproc))); then jobs=$(nproc); fi
    if ((jobs < 1)); then jobs=1; fi
    echo "$jobs"
}

# QtWebEngine's sandbox cannot run as root; only then is it turned off.
vantreel_web_engine_env() {
    if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
}
