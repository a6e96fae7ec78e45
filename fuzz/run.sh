#!/usr/bin/env bash
# Builds the fuzz targets (fuzz preset) and runs each over its seed corpus, then SECONDS (default
# 60) of fresh inputs. A crash stops the run with the target's report and the input that made it
# (crash-* in the working folder). Without clang it says so and succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; the fuzz targets are skipped"
  exit 0
fi
jobs=$(nproc)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  work=$(mktemp -d)
  echo "fuzz: $name for ${seconds}s"
  # New inputs go to a scratch folder; the committed corpus stays as it is.
  status=0
  build/fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -max_len=16384 -timeout=10 -print_final_stats=1 \
    "$work" "$corpus" >"$work.log" 2>&1 || status=$?
  grep -E "^stat::number_of_executed_units" "$work.log" || true
  rm -rf "$work"
  if [ "$status" -ne 0 ]; then
    grep -vE "^(#[0-9]|INFO:)" "$work.log" | tail -60
    rm -f "$work.log"
    echo "fuzz: $name failed (exit $status)"
    exit 1
  fi
  rm -f "$work.log"
done
