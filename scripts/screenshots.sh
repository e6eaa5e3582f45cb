#!/usr/bin/env bash
# Pictures of the program's windows as this build shows them (by default its
# sample site), each after the commands that fill it, taken under Xvfb:
#   scripts/screenshots.sh [FOLDER [SCENE...]]
# writes FOLDER/SCENE.png (default folder build/screenshots; scenes:
# screenshot (the README's), news, indicator-panel, script,
# us-economic-events, chart), on an English desktop unless VANTREEL_SCREENSHOT_LANG
# names another LANG. Needs a build with the tests (scripts/test.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

folder=${1:-$VANTREEL_BUILD/screenshots}
cmake --build "$VANTREEL_BUILD" --target vantreel_screenshots
vantreel_web_engine_env
# The windows as a fresh installation shows them, whatever the user's settings and cache.
private=$(mktemp -d)
trap 'rm -rf "$private"' EXIT
env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="${VANTREEL_SCREENSHOT_LANG:-en_US.UTF-8}" \
    XDG_CONFIG_HOME="$private/config" XDG_CACHE_HOME="$private/cache" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$VANTREEL_BUILD/scripts/screenshots/vantreel_screenshots" "$folder" "${@:2}"
