#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (default 60 s).
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]. A crash leaves its input in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
WC_WITH_FUZZ=1 scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWC_FUZZ=ON \
  -DWC_BUILD_WINDOW=OFF >/dev/null
# Only the fuzz targets: the rest of the tree is built and tested by scripts/test.sh.
mapfile -t all_targets < <(cd tests/fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
cmake --build build-fuzz --target "${all_targets[@]}" -- -j"$(nproc)"

# Seed corpora from the content and the tests.
seed() {
  local target="$1"; shift
  mkdir -p "build-fuzz/corpus/$target"
  for f in "$@"; do [[ -f "$f" ]] && cp "$f" "build-fuzz/corpus/$target/$(echo "$f" | tr '/' '_')"; done
  return 0
}
shopt -s nullglob globstar
seed fuzz_scene_loader content/scenes/*.json content/prefabs/*.json tests/fixtures/**/*.json
seed fuzz_scenario_parser tests/scenarios/**/*.scn
seed fuzz_controller_loader content/controllers/*.json
# Command lines, one word per NUL-separated field.
mkdir -p build-fuzz/corpus/fuzz_command_line
n=0
for line in "--headless --scene Play --seconds 2.5 --fps 30" "--headless --autoplay --mission 5 --fps-log" \
            "--scenario a.scn b.scn --seed 7" "--ad-latency 0.5 --ad-fill-rate 1 --platform ios --quality 3"; do
  printf '%s' "$line" | tr ' ' '\0' >"build-fuzz/corpus/fuzz_command_line/seed$((n++))"
done

# Numbers in content files: a file, a number in it, and the text put in its place.
mkdir -p build-fuzz/corpus/fuzz_content_numbers
for seed in "000001" "01020340" "0203054f" "0304aa90313233"; do
  printf "$(echo "$seed" | sed 's/../\\x&/g')" >"build-fuzz/corpus/fuzz_content_numbers/seed$seed"
done

targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=("${all_targets[@]}")
mkdir -p build-fuzz/crashes
status=0
for t in "${targets[@]}"; do
  echo "== $t for ${seconds}s"
  if ! "build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="build-fuzz/crashes/$t-" "build-fuzz/corpus/$t" >"build-fuzz/$t.log" 2>&1; then
    echo "   $t found a crash: see build-fuzz/$t.log and build-fuzz/crashes/"
    status=1
  else
    tail -n 1 "build-fuzz/$t.log"
  fi
done
exit $status
