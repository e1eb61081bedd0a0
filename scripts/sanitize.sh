#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test suite there
# (the hour-long soak excepted: it runs in the plain build). Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir="${WC_BUILD_DIR:-build}-asan"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWC_SANITIZE=address -DWC_BUILD_WINDOW=OFF >/dev/null
cmake --build "$dir" -- -j"$(nproc)"
# OpenAL is kept off the system sound server, whose libraries are not built for the sanitizers.
ALSOFT_DRIVERS=null ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" -LE soak
