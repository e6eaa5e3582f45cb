#!/usr/bin/env bash
# The screenshot set in docs/screenshots: the five windows in a light and a
# dark theme at scale factors 1 and 1.5, from this build (by default its sample
# site), each picture named SCENE-THEME-SCALEx.png. Needs a build with the
# tests (scripts/test.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scenes=(news indicator-panel script chart us-economic-events)
mkdir -p "$out"
for scale in 1 1.5; do
    for theme in light dark; do
        QT_SCALE_FACTOR=$scale "$root/scripts/screenshots.sh" "$work" --theme=$theme "${scenes[@]}"
        for scene in "${scenes[@]}"; do
            mv "$work/$scene.png" "$out/$scene-$theme-${scale}x.png"
        done
    done
done
