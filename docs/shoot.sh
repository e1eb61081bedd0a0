#!/usr/bin/env bash
# Renders the pictures of the README into docs/ under a virtual X server:
#   docs/shoot.sh [BUILD_DIR]        (default: build)
# The fight picture puts a wolf next to the player in free play; the world pictures stand the player
# by the lake with the sun at day, dusk and night; the open terrain's picture stands the player by a
# herd of bison, a goat, a curious fox and a food spot, in free play.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/wildclan"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {  # shoot NAME FRAMES ARGS...
  local name=$1 frames=$2
  shift 2
  scripts/virtual-display.sh "$game" --seed 7 --frames "$frames" --screenshot "docs/$name.png" "$@"
}

# The play scene changed by a line of Python on `scene` (its JSON), written to FILE.
play_scene() {  # play_scene FILE PYTHON
  python3 - "$1" "$2" <<'PY'
import json, sys
scene = json.load(open("content/scenes/Play.json"))
objects = scene["objects"]
def named(name, among=None):
    return next(o for o in (objects if among is None else among) if o["name"] == name)
world = named("World")["children"]
exec(sys.argv[2])
json.dump(scene, open(sys.argv[1], "w"))
PY
}
# The menu scene without its screens, seen from CAMERA ([x, y, z], [pitch, yaw, roll]), changed by
# a line of Python on `objects`, written to FILE: the animals on their own.
animals_scene() {  # animals_scene FILE CAMERA_POSITION CAMERA_ROTATION PYTHON
  python3 - "$@" <<'PY'
import json, sys
scene = json.load(open("content/scenes/Menu.json"))
objects = [o for o in scene["objects"] if o["name"] not in ("Canvas", "Menu")]
scene["objects"] = objects
cameras = next(o for o in objects if o["name"] == "Cameras")["children"]
for camera in cameras:
    camera["active"] = camera["name"] == "CarouselCamera"
    if camera["active"]:
        camera["position"], camera["rotation"] = json.loads(sys.argv[2]), json.loads(sys.argv[3])
skins = next(o for o in next(o for o in objects if o["name"] == "Carousel")["children"] if o["name"] == "Skins")["children"]
def portrait(prefab, position, yaw):  # a creature's model and coat, standing still
    def renderer(o):
        found = [c["fields"] for c in o.get("components", []) if c["type"] == "MeshRenderer"]
        return found[0] if found else next((r for r in map(renderer, o.get("children", [])) if r), None)
    model = renderer(json.load(open("content/prefabs/%s.json" % prefab))["objects"][0])
    objects.append({"name": prefab, "position": position, "rotation": [0, yaw, 0], "components": [
        {"type": "MeshRenderer", "fields": model}, {"type": "Animation", "fields": {"clip": "idle"}}]})
exec(sys.argv[4])
json.dump(scene, open(sys.argv[1], "w"))
PY
}
no_mission() {  # free play: the play screen opens none of the missions, so the player's camera shows
  echo "named('PlayScreen')['components'].append({'type': 'playscreen', 'fields': {'levels': []}})"
}
sun_at() {  # the sun put DEGREES along its circle, from the horizon (90: overhead, 270: underfoot)
  echo "import math; t = math.radians($1); named('Sun')['position'] = [0, 254.6 * math.sin(t), 254.6 * math.cos(t)]"
}
player_at() {  # the player at X Z, facing YAW degrees
  echo "p = named('Player', world); p['position'] = [$1, 0, $2]; p['rotation'] = [0, $3, 0]"
}

shoot menu 60 --scene Menu --data-dir "$work/menu"
shoot play 90 --scene Play --data-dir "$work/play"
play_scene "$work/fight.json" "p = named('Player', world).get('position', [0, 0, 0]); world.append({'name': 'Wolf', 'prefab': 'creature_wolf', 'position': [p[0] + 1.5, p[1], p[2] + 3.5], 'rotation': [0, 200, 0]}); $(no_mission)"
shoot fight 240 --scene "$work/fight.json" --data-dir "$work/fight" --content-dir content
play_scene "$work/wildlife.json" "p = named('Player', world); p['position'] = [-74, 2, -80]; p['rotation'] = [0, 0, 0]; world.append({'name': 'Meals', 'prefab': 'world_meals'}); $(no_mission)"
shoot wildlife 150 --scene "$work/wildlife.json" --data-dir "$work/wildlife" --content-dir content
# The six skins on their stands, and a wolf and a leopard up close.
animals_scene "$work/skins.json" "[7.5, 1.45, -11.2]" "[5, 0, 0]" "[s.update(active=True) for s in skins]"
shoot skins 30 --scene "$work/skins.json" --data-dir "$work/skins" --content-dir content
for creature in wolf leopard; do
  animals_scene "$work/$creature.json" "[-4.2, 1.05, 2.6]" "[9, 180, 0]" "portrait('creature_$creature', [-4.0, 0.0, 0.4], 60)"
  shoot "$creature" 30 --scene "$work/$creature.json" --data-dir "$work/$creature" --content-dir content
done
# The world through the sun's circle (it moves 10 degrees a second, so a picture after 60 frames
# shows it 10 degrees on), and the lake up close.
play_scene "$work/day.json" "$(sun_at 50); $(player_at 33 -6 10); $(no_mission)"
shoot world_day 60 --scene "$work/day.json" --data-dir "$work/day" --content-dir content
play_scene "$work/dusk.json" "$(sun_at 165); $(player_at 30 22 170); $(no_mission)"
shoot world_dusk 60 --scene "$work/dusk.json" --data-dir "$work/dusk" --content-dir content
play_scene "$work/night.json" "$(sun_at 255); $(player_at 33 -6 10); $(no_mission)"
shoot world_night 60 --scene "$work/night.json" --data-dir "$work/night" --content-dir content
play_scene "$work/water.json" "$(sun_at 60); $(player_at 24 4 100); $(no_mission)"
shoot water 60 --scene "$work/water.json" --data-dir "$work/water" --content-dir content

# The HUD once the intro's objective is closed and its cut-scene skipped, by clicks on the controls.
shoot hud 300 --scene Play --data-dir "$work/hud" --click-on /PlayScreen/Objective/OkButton@120 \
  --click-on /World/levels/Level1/SkipCanvas/Skip@160
# A data folder prepared by a short scenario: the prefs it sets are saved there.
prefs_in() {  # prefs_in DIR "KEY VALUE"...
  local dir=$1
  shift
  printf 'pref int %s\n' "$@" > "$work/prefs.scn"
  echo "frames 1" >> "$work/prefs.scn"
  "$game" --scenario "$work/prefs.scn" --data-dir "$dir" > /dev/null
}
# A fight with feedback: the bot plays the recruit mission in the window, and the wild one's bites
# redden the screen's edge. The run ends at the picture, before the mission is cleared, so the bot
# reports it unfinished.
prefs_in "$work/feedback" "Lock 9"
shoot feedback 932 --autoplay --mission 4 --data-dir "$work/feedback" || true
# The mission list: two missions cleared, two open, the rest locked, the third one chosen.
prefs_in "$work/missions" "Lock 3" "clear0 1" "clear1 1"
python3 - "$work/missions.json" <<'PY'
import json, sys
scene = json.load(open("content/scenes/Menu.json"))
menu = next(o for o in scene["objects"] if o["name"] == "Menu")
menu["components"].append({"type": "manuscript", "fields": {"countMenu": 5, "levelcounter": 2}})
json.dump(scene, open(sys.argv[1], "w"))
PY
shoot missions 60 --scene "$work/missions.json" --data-dir "$work/missions" --content-dir content
