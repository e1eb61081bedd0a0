#!/usr/bin/env bash
# Records the bot's play of each mission in turn, each on the store the one before left (so its
# mission is open and the store it starts from is a played one), and replays every recording:
# headless, or with "window" in the game's window under a virtual X server at 64 times its pace.
# Each replay must reach its recording's digest and stored progress.
set -euo pipefail
game=$1 work=$2 mode=${3:-headless}
rm -rf "$work"
mkdir -p "$work"
status=0
for mission in 0 1 2 3 4 5 6 7 8; do
  file="$work/mission$mission.wcr"
  if ! "$game" --headless --autoplay --mission "$mission" --data-dir "$work/data" --record "$file" >"$work/record$mission.txt" 2>&1; then
    echo "mission $mission: the autoplay failed:"; cat "$work/record$mission.txt"; status=1; continue
  fi
  if [[ $mode == window ]]; then
    xvfb-run -a -s "-screen 0 640x360x24" "$game" --replay "$file" --replay-speed 64 >"$work/replay$mission.txt" 2>&1 || true
  else
    "$game" --headless --replay "$file" >"$work/replay$mission.txt" 2>&1 || true
  fi
  if grep -q "matches the recorded one, and so does the stored progress" "$work/replay$mission.txt"; then
    grep "^replay:" "$work/replay$mission.txt"
  else
    echo "mission $mission: the $mode replay did not reach the recorded state:"; cat "$work/replay$mission.txt"; status=1
  fi
done
exit $status
