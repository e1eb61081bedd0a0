#!/bin/sh
# Runs the game's command line given with a data folder of its own (--data-dir), made fresh for
# this run, so two runs of one test (two suites of one build at once) never share a store. The
# folder is removed after a pass and kept, with its name printed, after a failure.
dir=$(mktemp -d -t wildclan-data-XXXXXX) || exit 1
"$@" --data-dir "$dir"
code=$?
if [ "$code" -eq 0 ]; then
  rm -rf "$dir"
else
  echo "data folder of the failed run kept in $dir" >&2
fi
exit "$code"
