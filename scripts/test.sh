#!/usr/bin/env bash
# Builds the game and runs every test. Usage: scripts/test.sh [default|asan|debug|ci|ci-asan]
# (ci and ci-asan are default and asan with warnings as errors, in build/ci and build/ci-asan).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/deps.sh "$preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
