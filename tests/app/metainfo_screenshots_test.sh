#!/usr/bin/env bash
# Every screenshot the AppStream metainfo names is one of the repository's own.
# Usage: metainfo_screenshots_test.sh METAINFO SCREENSHOT_FOLDER
set -euo pipefail
metainfo=$1
folder=$2
names=$(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
[ -n "$names" ] || { echo "the metainfo names no screenshot"; exit 1; }
status=0
for name in $names; do
    [ -f "$folder/$name" ] || { echo "missing: $folder/$name"; status=1; }
done
exit $status
