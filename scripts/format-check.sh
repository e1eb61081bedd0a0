#!/usr/bin/env bash
# Checks that the C++ sources (src/, tests/, bench/) follow .clang-format, with clang-format 14
# (another version lays some lines out differently). Names each file that does not, shows how it
# would change, and exits 1. With --fix it rewrites those files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
WC_WITH_FORMAT=1 scripts/install-deps.sh
fix=0
case "${1:-}" in
  "") ;;
  --fix) fix=1 ;;
  *) echo "usage: scripts/format-check.sh [--fix]" >&2; exit 2 ;;
esac
format=clang-format-14
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp')
else
  mapfile -t files < <(find src tests bench -name '*.h' -o -name '*.cpp' | sort)
fi
if (( fix )); then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P 4 "$format" -i --style=file
  echo "format-check: formatted ${#files[@]} files"
  exit 0
fi
bad=0
for f in "${files[@]}"; do
  if ! "$format" --style=file "$f" | diff -u --label "$f" --label "$f (formatted)" "$f" - ; then
    bad=$((bad + 1))
  fi
done
if (( bad )); then
  echo "format-check: $bad of ${#files[@]} files do not follow .clang-format; scripts/format-check.sh --fix formats them" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files follow .clang-format"
