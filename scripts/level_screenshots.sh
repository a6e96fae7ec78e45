#!/usr/bin/env bash
# Takes each level's start and win pictures by playing its committed solution headless.
# Usage: scripts/level_screenshots.sh [N ...]   (default: every level; build first)
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/default/src/app/lumenhaus
out=docs/screenshots/levels
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
  for f in content/levels/solutions/Level_*.script; do n=${f##*_}; levels+=("${n%.script}"); done
fi
for n in "${levels[@]}"; do
  solution=content/levels/solutions/Level_$n.script
  # The start picture after the solution's first pause (pictures take no game time, so timed
  # solutions still win); the win picture a moment after success is requested, with the tree
  # grown or the machine full, before the complete screen covers the level.
  awk -v start="$PWD/$out/Level_${n}_start.png" -v win="$PWD/$out/Level_${n}_win.png" '
    /^wait-until field \/ViewGameOver.isVisible true / {
      print "wait-until field @GameManager.isGameOver true " $NF; print "wait 0.8"; print "screenshot " win }
    { print }
    /^wait [0-9.]+$/ && !shot { print "screenshot " start; shot = 1 }' "$solution" > "$work/Level_$n.script"
  grep -q "screenshot .*_win.png" "$work/Level_$n.script" ||
    { echo "Level_$n: its solution does not end waiting for the complete screen"; exit 1; }
  rm -rf "$work/data"  # a fresh start, as the solution tests play it
  "$game" --headless --data-dir "$work/data" --scene "Level_$n" --seed 1 --script "$work/Level_$n.script" \
    >"$work/log" 2>&1 ||
    { echo "Level_$n: the solution did not run:"; tail -3 "$work/log"; exit 1; }
  echo "Level_$n: $out/Level_${n}_start.png $out/Level_${n}_win.png"
done
