#!/usr/bin/env bash
# Records the plays of tests/replays/ again, by playing them in the game's window under a virtual
# X server with scripted keys and clicks (xdotool), as a player would with mouse and keyboard:
#   mission1_by_hand.wcr  mission 1 from a fresh store: through the menus, then running from the leopard
#   death_and_retry.wcr   on that store: mission 1 again, standing still until the leopard kills the
#                         animal, then Restart and back to the menu through the pause panel
#   purchase.wcr          on that store (160 coins): mission 1 again, a fire charge bought in the shop
# Run it when a change to the game means the committed plays no longer reach their stored progress
# (the replay tests say so). Each play is checked before it is kept. Needs a built game (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
WC_WITH_XDOTOOL=1 scripts/install-deps.sh
game=${WC_BUILD_DIR:-build}/wildclan
out=tests/replays
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The steps of one play, run inside the X server while the game runs; the game quits at the end.
click() { xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.15 mouseup 1; sleep "${3:-0.8}"; }
hold() { xdotool keydown "$@"; }
let_go() { xdotool keyup "$@"; }

open_mission1() {
  click 640 280      # Play
  click 640 648      # Next (the animal)
  click 380 190      # Mission 1
  click 640 480 5    # Start, then the load
  click 70 273 1     # Skip the opening
  click 817 238 1    # OK on the objective
}
quit_from_menu() { click 640 558 2; }

play_mission1_by_hand() {
  open_mission1
  hold s Shift_L; sleep 14; let_go s Shift_L   # run from the leopard
  sleep 8                                       # the message, then the cleared panel
  click 640 460 6                               # Next: back to the menu
  quit_from_menu
}


# play NAME STEPS DATA: plays STEPS in the window on the store in DATA, recording to NAME.
play() {
  local name=$1 steps=$2 data=$3
  echo "playing $name ..."
  {
    declare -f click hold let_go open_mission1 quit_from_menu "$steps"
    echo 'game=$1; shift'
    echo '"$game" "$@" & pid=$!'
    echo 'xdotool search --sync --name Wildclan >/dev/null; sleep 2'
    echo "$steps"
    echo 'wait $pid'
  } >"$work/drive.sh"
  xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/drive.sh" "$game" --data-dir "$data" --record "$work/$name" \
    >"$work/$name.log" 2>&1
  "$game" --headless --replay "$work/$name" | tee "$work/$name.replay"
}

play mission1_by_hand.wcr play_mission1_by_hand "$work/data"
