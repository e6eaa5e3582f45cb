#!/usr/bin/env bash
# Builds the default build and takes the screenshots in docs/screenshots: the
# five windows in a light and a dark theme at scale factors 1 and 1.5, each on
# a 1280 x 1024 X display of its own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

vantreel_install_missing
vantreel_build
vantreel_web_engine_env

out="$VANTREEL_ROOT/docs/screenshots"
mkdir -p "$out"
for scale in 1 1.5; do
    for theme in light dark; do
        QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
            "$VANTREEL_BUILD/tools/vantreel_screenshots" --theme=$theme "$out"
    done
done
