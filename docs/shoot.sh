#!/usr/bin/env bash
# Renders the pictures of the README into docs/ under a virtual X server:
#   docs/shoot.sh [BUILD_DIR]        (default: build)
# The fight picture plays the predator mission for a while; the failed and cleared pictures open the
# play scene with its screen number preset, the way the play screen shows those panels.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/wildclan"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {  # shoot NAME FRAMES ARGS...
  local name=$1 frames=$2
  shift 2
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --seed 7 --frames "$frames" --screenshot "docs/$name.png" "$@"
}

# A data folder whose store says which mission the play scene opens with.
mission_data() {  # mission_data DIR N
  mkdir -p "$1"
  printf 'pref int lvl_load %s\n' "$2" > "$work/mission.scn"
  "$game" --scenario "$work/mission.scn" --data-dir "$1" > /dev/null
}

# The play scene with the play screen's class-wide screen number preset.
screen_scene() {  # screen_scene FILE NUMBER
  python3 - "$1" "$2" <<'PY'
import json, sys
scene = json.load(open("content/scenes/Play.json"))
for obj in scene["objects"]:
    if any(c.get("type") == "playscreen" for c in obj.get("components", [])):
        obj["components"].append({"type": "playscreen", "fields": {"value": int(sys.argv[2])}})
json.dump(scene, open(sys.argv[1], "w"))
PY
}

shoot menu 60 --scene Menu --data-dir "$work/menu"
mission_data "$work/play" 0
shoot play 90 --scene Play --data-dir "$work/play"
mission_data "$work/fight" 3
shoot fight 900 --scene Play --data-dir "$work/fight"
screen_scene "$work/failed.json" 3
shoot failed 30 --scene "$work/failed.json" --data-dir "$work/failed" --content-dir content
screen_scene "$work/cleared.json" 4
shoot cleared 30 --scene "$work/cleared.json" --data-dir "$work/cleared" --content-dir content
