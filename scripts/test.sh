#!/usr/bin/env bash
# Set up, build and run the whole test suite; needs no display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

vantreel_install_missing "${vantreel_program_packages[@]}" "${vantreel_test_packages[@]}"
# Formatting first: it takes a second and says at once what a build would not.
"$VANTREEL_ROOT/scripts/check-format.sh"
# The tests and benchmarks are switched on again in a folder that run.sh built.
vantreel_build -DVANTREEL_TESTS=ON -DVANTREEL_BENCH=ON -DVANTREEL_WERROR=ON
# The names next: clang-tidy reads the build's compile commands and generated headers.
VANTREEL_BUILD=$VANTREEL_BUILD "$VANTREEL_ROOT/scripts/check-naming.sh"
vantreel_web_engine_env

# The web-engine tests need a real X server; everything else runs offscreen.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$VANTREEL_BUILD" --output-on-failure --no-tests=error -j "$(nproc)"

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of
# its own. It is built only once the main build is done, with no more compile jobs than the
# memory holds (a sanitized compile of a Qt source takes up to about 800 MB), so the two never
# compete for memory. The tests that open pages in the browser windows are left out: Chromium
# inside QtWebEngine reports leaks and mismatched deletes of its own. Any report fails its test:
# halt_on_error stops at the first one, and a leak makes the exit status non-zero. Leaks of
# libraries that are not ours are suppressed, each with its reason, in lsan.supp.
VANTREEL_SANITIZE_BUILD=${VANTREEL_SANITIZE_BUILD:-$VANTREEL_ROOT/build-asan}
cmake -S "$VANTREEL_ROOT" -B "$VANTREEL_SANITIZE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTREEL_SANITIZE=ON -DVANTREEL_BENCH=OFF -DVANTREEL_WERROR=ON \
    -DVANTREEL_WEB_VIEWER_PROGRAM="$VANTREEL_BUILD/web/viewer/vantreel-web"
cmake --build "$VANTREEL_SANITIZE_BUILD" --parallel "$(vantreel_jobs_within_memory 1024)"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0 \
LSAN_OPTIONS=suppressions=$VANTREEL_ROOT/scripts/lsan.supp \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$VANTREEL_SANITIZE_BUILD" --output-on-failure --no-tests=error -j "$(nproc)"

# Where clang is present, the Qt-free libraries are also built with libFuzzer and
# the sanitizers in a build folder of their own; their ctest runs each fuzz
# target for a fixed number of inputs.
if command -v clang++ >/dev/null 2>&1; then
    VANTREEL_FUZZ_BUILD=${VANTREEL_FUZZ_BUILD:-$VANTREEL_ROOT/build-fuzz}
    cmake -S "$VANTREEL_ROOT" -B "$VANTREEL_FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DVANTREEL_FUZZ=ON -DVANTREEL_WERROR=ON
    cmake --build "$VANTREEL_FUZZ_BUILD" --parallel
    ctest --test-dir "$VANTREEL_FUZZ_BUILD" --output-on-failure --no-tests=error -j "$(nproc)"
fi
