#!/usr/bin/env bash
# Plays tests/web/session.script in the browser build (build/web) under headless Chromium and
# compares the level complete screen with the native game's picture of the same moment (the
# native headless build in build/default plays the same script first).
#   tests/web/run.sh [--measure]    (--measure adds the frame rates in the house and Level_17)
set -euo pipefail
cd "$(dirname "$0")/../.."
web=build/web
native=${LUMEN_NATIVE_BUILD:-build/default}/src/app/lumenhaus
for f in "$web/lumenhaus.html" "$native"; do
  [ -e "$f" ] || { echo "web test: $f is missing (scripts/web.sh builds both)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# `include FILE` lines take in a file of the repository.
while IFS= read -r line; do
  if [[ $line == include\ * ]]; then cat "${line#include }"; else printf '%s\n' "$line"; fi
done <tests/web/session.script >"$work/session.script"
# The page draws one more frame to take its picture; so does the native run.
sed "s|^screenshot .*|frames 1\nscreenshot $work/native.png|" "$work/session.script" >"$work/native.script"
"$native" --headless --data-dir "$work/native-data" --seed 1 --now 2026-03-02T10:00:00 --script "$work/native.script" >"$work/native.log" 2>&1 ||
  { echo "web test: the native run of the session failed:"; tail -5 "$work/native.log"; exit 1; }
taskset -c "${LUMEN_CPUS:-2-14}" node tests/web/drive.mjs "$web" "$work/session.script" "$work/native.png" "$@"
