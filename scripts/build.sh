#!/usr/bin/env bash
# Configures and builds into build/ (or $WC_BUILD_DIR). Extra arguments go to CMake.
# WC_WERROR=ON (as CI sets it) makes every compiler warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${WC_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${WC_BUILD_TYPE:-RelWithDebInfo}" -DWC_WERROR="${WC_WERROR:-OFF}" "$@" >/dev/null
cmake --build "$build_dir" -- -j"$(nproc)"
