#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the tests that use threads
# (background scene loads, the worker pool and the navigation bake on it, the ad SDK's callbacks, the
# stores' writers) once more under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# New code follows .clang-format; a file that does not is named with the change it needs.
scripts/format-check.sh
scripts/build.sh
ctest --test-dir "${WC_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"

threaded_tests=(test_core test_nav test_ads_networks test_store test_analytics test_audio)
tsan_dir="${WC_BUILD_DIR:-build}-tsan"
cmake -S . -B "$tsan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWC_SANITIZE=thread -DWC_BUILD_WINDOW=OFF >/dev/null
cmake --build "$tsan_dir" --target "${threaded_tests[@]}" -- -j"$(nproc)"
for t in "${threaded_tests[@]}"; do
  echo "== $t under ThreadSanitizer"
  # OpenAL probes the system sound server at its first call, and that library is not built for the
  # sanitizer; the tests mix offline, so OpenAL is kept to its null backend.
  ALSOFT_DRIVERS=null TSAN_OPTIONS="halt_on_error=1" "$(find "$tsan_dir/tests" -type f -name "$t" | head -n 1)" --gtest_brief=1
done
