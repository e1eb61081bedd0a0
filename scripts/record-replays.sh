#!/usr/bin/env bash
# Records the plays of tests/replays/ again. Run it when a change to the game means a committed
# play no longer reaches its stored progress (its replay test says so). Needs a built game (build/).
#   window_mission1.wcr   the bot clears mission 1 in the window, from a fresh store
#   death_and_retry.wcr   mission 1 played with keys and clicks in the window (xdotool, under a
#                         virtual X server): one step, then standing still until the leopard kills
#                         the animal, and Restart; F9 saves the replay
#   purchase.wcr          the bot plays mission 9 on the store the first eight left, and buys a fire
#                         charge in the play screen's shop
# Each play is checked for what it is kept for before it replaces the committed one.
set -euo pipefail
cd "$(dirname "$0")/.."
WC_WITH_XDOTOOL=1 scripts/install-deps.sh
game=$PWD/${WC_BUILD_DIR:-build}/wildclan
out=$PWD/tests/replays
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
window=(xvfb-run -a -s "-screen 0 1280x720x24")

# keep NAME FILE EVENT: FILE replays to its recording and the play's data folder's analytics show
# EVENT; then it replaces the committed NAME.wcr.
keep() {
  local name=$1 file=$2 event=$3
  "$game" --headless --replay "$file" | tee "$work/$name.replay"
  grep -q "matches the recorded one, and so does the stored progress" "$work/$name.replay"
  if ! "$game" --analytics --data-dir "$work/$name" | grep -q "^$event "; then
    echo "$name: the play did not do what it is kept for (no $event event)" >&2
    exit 1
  fi
  cp "$file" "$out/$name.wcr"
}

"${window[@]}" "$game" --autoplay --mission 0 --data-dir "$work/window_mission1" --record "$work/window_mission1.wcr"
keep window_mission1 "$work/window_mission1.wcr" Event_LevelClear0

# Keys and clicks at the window's pixels (1280 x 720), with waits long enough for a busy machine.
cat >"$work/drive.sh" <<'DRIVE'
click() { xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.2 mouseup 1; sleep "$3"; }
"$@" & game=$!
xdotool search --sync --name Wildclan >/dev/null
sleep 4
click 640 280 3   # Play
click 640 648 3   # Next, with the animal shown
click 380 190 3   # Mission 1
click 640 480 25  # Start, then the load
click 70 273 4    # Skip the opening
click 817 251 4   # OK on the objective
xdotool keydown w sleep 1 keyup w  # one step: the leopard sets off
sleep 90          # its bites, the failed panel and its ad
click 510 288 30  # Restart, then the load
xdotool key F9    # save the replay
sleep 5
kill $game
DRIVE
"${window[@]}" bash "$work/drive.sh" "$game" --data-dir "$work/death_and_retry" || true
keep death_and_retry "$(ls "$work"/death_and_retry/replays/*.wcr | head -1)" Event_LevelFail0

for mission in 0 1 2 3 4 5 6 7; do "$game" --headless --autoplay --mission $mission --data-dir "$work/purchase" >/dev/null; done
"$game" --headless --autoplay --mission 8 --data-dir "$work/purchase" --record "$work/purchase.wcr"
keep purchase "$work/purchase.wcr" Event_Fire_pow1
