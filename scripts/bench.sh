#!/usr/bin/env bash
# Builds, runs the benchmarks and prints one table: the play scene's simulation cost per mission
# (headless, median and 99th percentile), the play scene's load with and without the navigation
# cache, the scheduler, ray casts against raw Bullet, the crowd, and peak memory.
# Compare figures as ratios within one run; a busy machine moves them all.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh >/dev/null
build="${WC_BUILD_DIR:-build}"
game="$build/wildclan"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

echo "| what | figure |"
echo "|---|---|"
peak=0
for mission in 0 1 2 3 4 5 6 7 8; do
  out="$("$game" --headless --scene Play --mission "$mission" --seconds 30 --fps-log --data-dir "$tmp/m$mission" 2>/dev/null)"
  line="$(grep '^frame time' <<<"$out")"
  median="$(sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$line")"
  p99="$(sed -E 's/.*99th ([0-9.]+) ms.*/\1/' <<<"$line")"
  memory="$(sed -nE 's/.*peak memory ([0-9]+) KiB.*/\1/p' <<<"$out")"
  (( memory > peak )) && peak=$memory
  echo "| mission $mission, a 30 s play frame (simulation only) | median $median ms, 99th $p99 ms |"
done
echo "| peak memory of those runs | $peak KiB |"

load_time() {  # seconds for a run that loads the play scene and steps one frame
  local start end
  start=$(date +%s.%N)
  "$game" --headless --scene Play --frames 1 --data-dir "$1" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}
echo "| starting and loading the play scene, navigation baked | $(load_time "$tmp/load") s |"
echo "| the same with the navigation cache | $(load_time "$tmp/load") s |"

bench() {  # program, filter: prints "name: time unit" for each result
  "$build/bench/$1" --benchmark_filter="${2:-.}" --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR > 1 && $1 != "" { gsub(/"/, "", $1); printf "%s %.2f %s; ", $1, $3, $5 }'
}
echo "| scheduler: a frame with 1,000 and with 83,000 waiting sequences | $(bench scheduler_bench) |"
echo "| ray casts through our API and on raw Bullet | $(bench physics_raycast_bench) |"
echo "| a crowd of 60 agents, one frame | $(bench nav_crowd_bench) |"
echo "| navigation bake and cached load of a 512 x 512 terrain | $(bench nav_bake_bench) |"
echo "| a physics and navigation frame, still and right after a world shift | $(bench world_shift_bench) |"
