#!/usr/bin/env bash
# Fails when a name in a C++ source of the project breaks the naming rule of CONTRIBUTING.md:
# clang-tidy's readability-identifier-naming (.clang-tidy) over every source that the build in
# build/ compiles, with the headers of the project they include, and over the fuzz targets, which
# only a clang build compiles. Run it after a build (the generated headers must exist).
#
# The allow-list of .clang-tidy is made from the kept names that CONTRIBUTING.md lists, so the
# two cannot drift apart: --update writes .clang-tidy from the list, and the check fails while
# .clang-tidy is not what --update would write.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VANTREEL_BUILD:-$root/build}
jobs=${VANTREEL_JOBS:-$(nproc)}
cd "$root"

# Every name in backticks in the section "Kept names", one a line.
kept_names() {
    sed -n '/^### Kept names$/,/^## /p' CONTRIBUTING.md |
        grep -o '`[A-Za-z_][A-Za-z0-9_]*`' | tr -d '`' | sort -u
}

write_config() {
    local ignored kind
    ignored="^($(kept_names | paste -sd '|'))\$"
    echo "# Made by scripts/check-naming.sh --update from the kept names in CONTRIBUTING.md."
    echo "Checks: '-*,readability-identifier-naming'"
    echo "WarningsAsErrors: '*'"
    echo "CheckOptions:"
    for kind in Class:CamelCase Struct:CamelCase Union:CamelCase Enum:CamelCase \
        TypeAlias:CamelCase Typedef:CamelCase Function:camelBack Method:camelBack \
        Member:camelBack Parameter:camelBack Variable:camelBack ConstexprVariable:camelBack; do
        echo "  - { key: readability-identifier-naming.${kind%%:*}Case, value: ${kind#*:} }"
        echo "  - { key: readability-identifier-naming.${kind%%:*}IgnoredRegexp, value: '$ignored' }"
    done
}

if [ "${1:-}" = --update ]; then
    write_config >.clang-tidy
    exit 0
fi
if ! cmp -s .clang-tidy <(write_config); then
    # The names that differ, one a line, rather than the allow-list's long lines.
    diff <(grep -m1 -o "IgnoredRegexp, value: '[^']*'" .clang-tidy | sed "s/.*'^(//; s/)\$'//" |
        tr '|' '\n') <(kept_names) >&2 || true
    echo ".clang-tidy is not made from the kept names of CONTRIBUTING.md:" \
        "run scripts/check-naming.sh --update" >&2
    exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
    echo "No $build/compile_commands.json: build first" >&2
    exit 1
fi

root_pattern=$(printf '%s' "$root" | sed 's/[].[^$*+?(){}|\\]/\\&/g')
# The project's folders, without the build folders (whose generated sources are not ours).
folders=$(find . -mindepth 1 -maxdepth 1 -type d ! -name 'build*' ! -name '.*' -printf '%f\n' |
    sort | paste -sd '|')
sources="^$root_pattern/($folders)/"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The fuzz targets use only the Qt-free libraries and libFuzzer's header, which clang brings: a
# database of their own gives them the flags of the fuzz build.
mkdir "$work/fuzz"
for source in fuzz/*.cpp; do
    printf '{"directory": "%s", "file": "%s", "arguments": ["clang++", "-std=c++20", "-I%s", "-c", "%s"]}\n' \
        "$root" "$root/$source" "$root" "$root/$source"
done | paste -sd ',' | sed 's/^/[/; s/$/]/' >"$work/fuzz/compile_commands.json"

# Each source once per database, with the project's headers it includes; -Wno-error makes the
# build's -Werror warnings plain again, so that only the naming check decides. A header's
# warning comes once for every source that includes it: the report shows each once.
status=0
for database in "$build" "$work/fuzz"; do
    run-clang-tidy -quiet -j "$jobs" -p "$database" -header-filter="$sources" \
        -extra-arg=-Wno-error "$sources" >>"$work/report" 2>&1 || status=1
done
if [ "$status" -ne 0 ]; then
    # Without the colours run-clang-tidy asks for, and with plain paths from the root (a header
    # reached through "common/.." is named once).
    sed -i -E "s/\x1b\[[0-9;]*m//g; s|^$root/||; :up; s#(^|/)[^/.][^/]*/\.\./#\1#; t up" \
        "$work/report"
    if grep -E ': (warning|error):' "$work/report" | sort -u | grep .; then
        echo "Names that break the rule of CONTRIBUTING.md (see .clang-tidy)" >&2
    else
        cat "$work/report" >&2
    fi
    exit 1
fi
