#!/usr/bin/env bash
# Plays the sessions of tests/web in the browser build (build/web) under headless Chromium and
# compares each one's last picture with the native game's picture of the same moment (the native
# headless build in build/default plays the same script first).
#   tests/web/run.sh [--measure]    (--measure adds the frame rates in the house and Level_17)
set -euo pipefail
cd "$(dirname "$0")/../.."
web=build/web
native=${LUMEN_NATIVE_BUILD:-build/default}/src/app/lumenhaus
for f in "$web/lumenhaus.html" "$native"; do
  [ -e "$f" ] || { echo "web test: $f is missing (scripts/web.sh builds both)"; exit 1; }
done
work=$(mktemp -d)
trap '[ -n "${LUMEN_WEB_KEEP:-}" ] || rm -rf "$work"' EXIT
now=2026-03-02T10:00:00  # tests/web/drive.mjs starts the page at the same time and seed

# NAME SCENE (empty: the first start) [PREF = VALUE that a reload must keep]
runs=("session||CurrentLevelPreference = 2")
plan=()
for run in "${runs[@]}"; do
  IFS='|' read -r name scene keeps <<<"$run"
  # `include FILE` takes in a file of the repository.
  while IFS= read -r line; do
    if [[ $line == include\ * ]]; then cat "${line#include }"; else printf '%s\n' "$line"; fi
  done <"tests/web/$name.script" >"$work/$name.script"
  # The page draws one more frame to take its picture; so does the native run.
  sed "s|^screenshot .*|frames 1\nscreenshot $work/$name.png|" "$work/$name.script" >"$work/$name.native.script"
  "$native" --headless --data-dir "$work/$name.data" --seed 1 --now "$now" ${scene:+--scene "$scene"} \
    --script "$work/$name.native.script" >"$work/$name.log" 2>&1 ||
    { echo "web test: the native run of $name failed:"; tail -5 "$work/$name.log"; exit 1; }
  plan+=("{\"name\": \"$name\", \"query\": \"${scene:+&scene=$scene}\", \"script\": \"$work/$name.script\", \"native\": \"$work/$name.png\", \"reloadKeeps\": \"$keeps\"}")
done
(IFS=,; echo "{\"runs\": [${plan[*]}]}") >"$work/plan.json"
${LUMEN_CPUS:+taskset -c "$LUMEN_CPUS"} node tests/web/drive.mjs "$web" "$work/plan.json" "$@"
