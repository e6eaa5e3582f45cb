#!/usr/bin/env bash
# Set up, build and start Vantreel: only the program, without its tests,
# benchmarks and fuzz targets and what they need.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

vantreel_install_missing "${vantreel_program_packages[@]}"
vantreel_build -DVANTREEL_TESTS=OFF -DVANTREEL_BENCH=OFF
vantreel_web_engine_env
exec "$VANTREEL_BUILD/app/vantreel" "$@"
