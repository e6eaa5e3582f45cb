#!/usr/bin/env bash
# Start-up of vantreel against a bare Qt Widgets window (and, for reference,
# the same window with a line of text, and with two web engine views made at
# start), side by side in one run under Xvfb. For each program, RUNS
# alternating starts measure
#   - time to the first visible window: from the start of the process to the
#     X server's MapNotify of its first top-level window (seen by xev on the
#     root window);
#   - idle memory, 2 s after the window appeared, of the process and all its
#     children (/proc/PID/smaps_rollup): the PSS, which shares the pages of a
#     library among the processes that map it, and so falls when other Qt
#     programs run on the machine, and the RSS, which counts every resident
#     page the program maps and does not depend on what else runs; and the PSS of
#     the process alone, without the vantreel-web it may have started by then.
# vantreel runs twice: as installed (vantreel-web started in the background once
# the window is up) and with that setting off (WebViewer/startAhead=false).
# Prints the medians and the ratios to the bare window.
#
# Usage: bench/startup/startup.sh [RUNS [NAME=PROGRAM ...]]
#   RUNS defaults to 15; each NAME=PROGRAM adds a program to the comparison,
#   for instance another build of vantreel. Needs a build in $VANTREEL_BUILD,
#   default ./build, and xvfb-run and xev from x11-utils.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"
runs=${1:-15}
extra=("${@:2}")

if [ -z "${VANTREEL_STARTUP_IN_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "needs xvfb-run (package xvfb)" >&2; exit 1; }
    command -v xev >/dev/null || { echo "needs xev (package x11-utils)" >&2; exit 1; }
    export VANTREEL_STARTUP_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$runs" "${extra[@]}"
fi

vantreel_web_engine_env
programs=(
    "bare window|$VANTREEL_BUILD/bench/startup/startup_bare"
    "line of text|$VANTREEL_BUILD/bench/startup/startup_text"
    "two views at start|$VANTREEL_BUILD/bench/startup/startup_views"
    "vantreel|$VANTREEL_BUILD/app/vantreel"
    "vantreel, no warming|$VANTREEL_BUILD/app/vantreel|cold"
)
for entry in "${extra[@]}"; do programs+=("${entry%%=*}|${entry#*=}"); done
path_of() { local rest=${1#*|}; echo "${rest%%|*}"; }
for entry in "${programs[@]}"; do
    [ -x "$(path_of "$entry")" ] || { echo "not built: $(path_of "$entry")" >&2; exit 1; }
done
# The settings of every run: the defaults, or the start-ahead setting off ("cold").
configs=$(mktemp -d)
trap 'rm -rf "$configs"' EXIT
mkdir -p "$configs/default" "$configs/cold/Vantreel"
printf '[WebViewer]\nstartAhead=false\n' >"$configs/cold/Vantreel/Vantreel.conf"

# Every window mapped on the display, as xev reports it.
coproc XEV { stdbuf -oL xev -root -event substructure 2>/dev/null; }
sleep 0.5

tree_of() {
    echo "$1"
    local child
    for child in $(ps -o pid= --ppid "$1"); do tree_of "$child"; done
}

# The PSS and the RSS of a process and its children, and the PSS of the process alone:
# prints "pss-kib rss-kib own-pss-kib".
memory_kib() {
    local pss=0 rss=0 own="" pid values
    for pid in $(tree_of "$1"); do
        values=$(awk '/^Pss:/ {p = $2} /^Rss:/ {r = $2} END {print p + 0, r + 0}' \
            "/proc/$pid/smaps_rollup" 2>/dev/null || echo "0 0")
        pss=$((pss + ${values% *}))
        rss=$((rss + ${values#* }))
        [ -n "$own" ] || own=${values% *}
    done
    echo "$pss $rss $own"
}

# One start of PROGRAM [CONFIG]: prints "milliseconds-to-map pss-kib rss-kib own-pss-kib".
measure() {
    local line start mapped="" pid
    while read -r -t 0.05 -u "${XEV[0]}" line; do :; done # drop older events
    start=$EPOCHREALTIME
    XDG_CONFIG_HOME="$configs/${2:-default}" "$1" </dev/null >/dev/null 2>&1 &
    pid=$!
    while read -r -t 20 -u "${XEV[0]}" line; do
        if [[ $line == MapNotify* ]]; then
            mapped=$EPOCHREALTIME
            break
        fi
    done
    [ -n "$mapped" ] || { echo "no window from $1" >&2; kill "$pid"; exit 1; }
    sleep 2
    local memory
    memory=$(memory_kib "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v a="$start" -v b="$mapped" -v m="$memory" 'BEGIN { printf "%.1f %s\n", (b - a) * 1000, m }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A times pss rss own
for ((run = 1; run <= runs; run++)); do
    for entry in "${programs[@]}"; do
        config=""
        [[ ${entry#*|} != *"|"* ]] || config=${entry##*|}
        read -r ms pss_kib rss_kib own_kib < <(measure "$(path_of "$entry")" "$config")
        times[${entry%%|*}]+="$ms "
        pss[${entry%%|*}]+="$pss_kib "
        rss[${entry%%|*}]+="$rss_kib "
        own[${entry%%|*}]+="$own_kib "
    done
done
kill "$XEV_PID"

echo "Start-up under Xvfb, medians of $runs runs each:"
printf '%-22s %12s %12s %12s %12s %12s %12s %12s %12s\n' program "first window" "idle PSS" \
    "idle RSS" "own PSS" "time / bare" "PSS / bare" "RSS / bare" "own / bare"
bare=""
for entry in "${programs[@]}"; do
    name=${entry%%|*}
    figures=""
    for list in "${times[$name]}" "${pss[$name]}" "${rss[$name]}" "${own[$name]}"; do
        figures+="$(tr ' ' '\n' <<<"$list" | grep . | median) "
    done
    [ -n "$bare" ] || bare=$figures
    awk -v n="$name" -v f="$figures" -v b="$bare" 'BEGIN {
        split(f, v, " "); split(b, w, " ")
        printf "%-22s %9.1f ms %8.1f MiB %8.1f MiB %8.1f MiB %11.2fx %11.2fx %11.2fx %11.2fx\n",
            n, v[1], v[2] / 1024, v[3] / 1024, v[4] / 1024, v[1] / w[1], v[2] / w[2], v[3] / w[3],
            v[4] / w[4] }'
done
