#!/bin/sh
# Runs a command on a virtual X server of its own:
#   scripts/virtual-display.sh [-s WIDTHxHEIGHT] COMMAND [ARGS...]     (default 1280x720)
# Xvfb picks a free display number itself and reports it, so any number of these may start at the
# same moment without two meeting on one display (as two picking a number first can).
set -u
screen=1280x720
if [ "${1:-}" = "-s" ]; then
  screen=$2
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [-s WIDTHxHEIGHT] COMMAND [ARGS...]" >&2
  exit 2
fi
report=$(mktemp -t wildclan-display-XXXXXX) || exit 1
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$report" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$report"' EXIT
# The server writes its number and a newline once clients can connect.
until grep -q '^[0-9][0-9]*$' "$report"; do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "$0: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.02
done
DISPLAY=":$(cat "$report")" "$@"
