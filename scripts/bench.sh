#!/usr/bin/env bash
# Builds, runs the benchmarks and prints one table: the play scene's simulation cost per mission
# (headless, median and 99th percentile), the play scene's load with and without the navigation
# cache, peak memory, then every benchmark program as the median of three runs: the scheduler, ray
# casts against raw Bullet, the crowd, the bake, a world shift, animation, the store (also over 30
# minutes of the busiest mission), and the play world with 10, 100 and 1,000 wolves, clan members
# and resting bodies.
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

# The busiest mission again, with the open terrain's animals and food spots switched off.
sed -e 's/{"name": "Wildlife", "prefab": "world_wildlife"/&, "active": false/' \
    -e 's/{"name": "Meals", "prefab": "world_meals"/&, "active": false/g' content/scenes/Play.json >"$tmp/bare.json"
line="$("$game" --headless --scene "$tmp/bare.json" --mission 5 --seconds 30 --fps-log --data-dir "$tmp/bare" 2>/dev/null |
  grep '^frame time')"
echo "| mission 5 without the open terrain's animals and food spots | median $(sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$line") ms, 99th $(sed -E 's/.*99th ([0-9.]+) ms.*/\1/' <<<"$line") ms |"

load_time() {  # seconds for a run that loads the play scene and steps one frame
  local start end
  start=$(date +%s.%N)
  "$game" --headless --scene Play --frames 1 --data-dir "$1" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}
echo "| starting and loading the play scene, navigation baked | $(load_time "$tmp/load") s |"
echo "| the same with the navigation cache | $(load_time "$tmp/load") s |"

# Runs a benchmark program three times and prints, for each case matching the filter, the median
# of the three runs of the named figures (real_time, or a counter), as "case: value figure ...".
medians() {  # program filter figure...
  local program=$1 filter=$2
  shift 2
  "$build/bench/$program" --benchmark_filter="$filter" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, -v want="$*" '
      /^name,/ { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); col[$i] = i } n = split(want, w, " "); next }
      { gsub(/"/, "", $1) }
      $1 ~ /_median$/ && n {
        name = $1; sub(/_median$/, "", name); sub(/\/(iterations|min_time):.*/, "", name); sub(/^BM_/, "", name)
        line = name ":"
        for (k = 1; k <= n; k++) {
          figure = w[k] == "real_time" ? $(col["time_unit"]) : w[k]
          line = line " " sprintf("%.4g", $(col[w[k]])) " " figure
        }
        print line
      }'
}
row() { echo "| $1 | $(medians "${@:2}" | paste -sd ';' | sed 's/;/; /g') |"; }

row "scheduler: a frame with 1,000 and with 83,000 waiting sequences" scheduler_bench . real_time
row "30-unit rays per second, ours against raw Bullet" physics_raycast_bench . ours_per_s bullet_per_s overhead_pct
row "a crowd of 60 agents, one frame" nav_crowd_bench . real_time
row "navigation bake and cached load of a 512 x 512 terrain" nav_bake_bench . real_time
row "a physics and navigation frame, still and right after a world shift" world_shift_bench . real_time
row "animators, one frame, and one animal's pose" animation_bench . real_time
row "one store commit of 8 changed keys as the frame pays it, the same until on disk, and a frame with no change" store_commit_bench . real_time
row "30 minutes of mission 5: the slowest frame's time in the store, its 99.9th percentile, its share of frame time" \
  store_frame_bench . slowest_store_ms store_p999_ms store_share_percent

# The play world filled with creatures, one case a process so its peak memory is its own.
for kind in wolves clan_members resting_bodies; do
  for count in 10 100 1000; do
    row "$count $kind in the play world: a frame (median, 99th), the empty world's, per creature, peak memory" \
      scale_bench "^BM_PlayWorld/$kind/$count/" median_ms p99_ms empty_ms us_each peak_MB
  done
done
row "resting bodies, a physics step: ours against Bullet with sleeping allowed" \
  scale_bench "^BM_RestingBodiesOursAgainstBullet/" ours_us bullet_us ratio
row "walkers on a navigation mesh, a frame: ours against a Detour crowd" \
  scale_bench "^BM_WalkersOursAgainstDetour/" ours_us detour_us ratio ours_moving
