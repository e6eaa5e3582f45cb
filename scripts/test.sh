#!/usr/bin/env bash
# Set up, build and run the whole test suite; needs no display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

vantreel_install_missing
vantreel_build -DVANTREEL_WERROR=ON
vantreel_web_engine_env

# The web-engine tests need a real X server; everything else runs offscreen.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$VANTREEL_BUILD" --output-on-failure --no-tests=error -j "$(nproc)"
