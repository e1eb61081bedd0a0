#!/usr/bin/env bash
# Frame time in the window with sound on against sound off, in one run: the busiest mission drawn
# under a virtual X server, ROUNDS times each way, alternating so a drifting machine weighs on both.
# Where no sound card is found, OpenAL Soft's wave writer (to /dev/null) stands in for one: it mixes
# on its own thread at the speaker's pace, as a card would have it.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${WC_BUILD_DIR:-build}"
game="$build/wildclan"
rounds="${ROUNDS:-3}"
frames="${FRAMES:-600}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
if [[ ! -e /dev/snd ]]; then
  printf '[general]\ndrivers=wave\n[wave]\nfile=/dev/null\n' >"$tmp/alsoft.conf"
  export ALSOFT_CONF="$tmp/alsoft.conf"
fi
run() {
  scripts/virtual-display.sh "$game" --scene Play --mission 5 --frames "$frames" --fps-log --data-dir "$tmp/data" "$@" 2>/dev/null |
    sed -nE 's/^frame time over .* median ([0-9.]+) ms.*/\1/p'
}
on=() off=()
for ((i = 0; i < rounds; ++i)); do
  off+=("$(run --no-sound)")
  on+=("$(run)")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
m_on="$(median "${on[@]}")"
m_off="$(median "${off[@]}")"
echo "sound on: ${on[*]} ms (median $m_on); sound off: ${off[*]} ms (median $m_off); on/off $(awk -v a="$m_on" -v b="$m_off" 'BEGIN {printf "%.3f", a / b}')"
