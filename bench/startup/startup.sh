#!/usr/bin/env bash
# Start-up of vantreel against a bare Qt Widgets window (and, for reference,
# the same window with two web engine views made at start), side by side in
# one run under Xvfb. For each program, RUNS alternating starts measure
#   - time to the first visible window: from the start of the process to the
#     X server's MapNotify of its first top-level window (seen by xev on the
#     root window);
#   - idle memory: the PSS of the process and all its children
#     (/proc/PID/smaps_rollup), 2 s after the window appeared.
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
    "two views at start|$VANTREEL_BUILD/bench/startup/startup_views"
    "vantreel|$VANTREEL_BUILD/app/vantreel"
)
for entry in "${extra[@]}"; do programs+=("${entry%%=*}|${entry#*=}"); done
for entry in "${programs[@]}"; do
    [ -x "${entry#*|}" ] || { echo "not built: ${entry#*|}" >&2; exit 1; }
done

# Every window mapped on the display, as xev reports it.
coproc XEV { stdbuf -oL xev -root -event substructure 2>/dev/null; }
sleep 0.5

tree_of() {
    echo "$1"
    local child
    for child in $(ps -o pid= --ppid "$1"); do tree_of "$child"; done
}

pss_kib() {
    local total=0 pid value
    for pid in $(tree_of "$1"); do
        value=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null || true)
        total=$((total + ${value:-0}))
    done
    echo "$total"
}

# One start: prints "milliseconds-to-map pss-kib".
measure() {
    local line start mapped="" pid
    while read -r -t 0.05 -u "${XEV[0]}" line; do :; done # drop older events
    start=$EPOCHREALTIME
    "$1" </dev/null >/dev/null 2>&1 &
    pid=$!
    while read -r -t 20 -u "${XEV[0]}" line; do
        if [[ $line == MapNotify* ]]; then
            mapped=$EPOCHREALTIME
            break
        fi
    done
    [ -n "$mapped" ] || { echo "no window from $1" >&2; kill "$pid"; exit 1; }
    sleep 2
    local pss
    pss=$(pss_kib "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v a="$start" -v b="$mapped" -v m="$pss" 'BEGIN { printf "%.1f %d\n", (b - a) * 1000, m }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A times memory
for ((run = 1; run <= runs; run++)); do
    for entry in "${programs[@]}"; do
        read -r ms kib < <(measure "${entry#*|}")
        times[${entry%%|*}]+="$ms "
        memory[${entry%%|*}]+="$kib "
    done
done
kill "$XEV_PID"

echo "Start-up under Xvfb, medians of $runs runs each:"
printf '%-20s %12s %12s %14s %14s\n' program "first window" "idle PSS" "time / bare" "memory / bare"
bare_ms="" bare_kib=""
for entry in "${programs[@]}"; do
    name=${entry%%|*}
    ms=$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median)
    kib=$(tr ' ' '\n' <<<"${memory[$name]}" | grep . | median)
    [ -n "$bare_ms" ] || { bare_ms=$ms; bare_kib=$kib; }
    awk -v n="$name" -v t="$ms" -v m="$kib" -v bt="$bare_ms" -v bm="$bare_kib" 'BEGIN {
        printf "%-20s %9.1f ms %8.1f MiB %13.2fx %13.2fx\n", n, t, m / 1024, t / bt, m / bm }'
done
