#!/usr/bin/env bash
# Builds the game and runs every test. Usage: scripts/test.sh [default|asan|debug]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
