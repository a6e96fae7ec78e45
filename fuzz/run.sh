#!/usr/bin/env bash
# Builds the fuzz targets (fuzz preset) and runs each over its seed corpus, then SECONDS (default
# 60) of fresh inputs. Usage: fuzz/run.sh [SECONDS [BUILD_DIR]]; given a BUILD_DIR that made the
# targets already (as ci-asan does), nothing is built. A crash stops the run with the target's
# report and the input that made it (crash-* in the working folder). Without clang it says so and
# succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; the fuzz targets are skipped"
  exit 0
fi
jobs=$(nproc)
if [ -z "$build" ]; then
  scripts/deps.sh fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j"$jobs"
  build=build/fuzz
fi
# One target per core at a time: each runs for its own SECONDS, so the whole step takes about
# SECONDS times the number of rounds.
fuzz_one() {
  local name=$1 corpus=$2 work status=0
  work=$(mktemp -d)
  # New inputs go to a scratch folder; the committed corpus stays as it is.
  "$build"/fuzz/fuzz_"$name" -max_total_time="$seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
    "$work" "$corpus" >"$logs/$name.log" 2>&1 || status=$?
  rm -rf "$work"
  echo "$status" >"$logs/$name.status"
}
logs=$(mktemp -d)
names=()
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  names+=("$name")
  echo "fuzz: $name for ${seconds}s"
  fuzz_one "$name" "$corpus" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait
failed=0
for name in "${names[@]}"; do
  status=$(cat "$logs/$name.status")
  echo "fuzz: $name $(grep -E "^stat::number_of_executed_units" "$logs/$name.log" || true)"
  if [ "$status" -ne 0 ]; then
    grep -vE "^(#[0-9]|INFO:)" "$logs/$name.log" | tail -60
    echo "fuzz: $name failed (exit $status)"
    failed=1
  fi
done
rm -rf "$logs"
exit "$failed"
