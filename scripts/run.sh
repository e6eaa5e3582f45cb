#!/usr/bin/env bash
# Set up, build and start Vantreel.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

vantreel_install_missing
vantreel_build
vantreel_web_engine_env
exec "$VANTREEL_BUILD/app/vantreel" "$@"
