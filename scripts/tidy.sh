#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) on the C++ files changed since this branch left main, or on the
# files given. Usage: scripts/tidy.sh [--all | FILE...]
# The base is the merge base of HEAD with main (origin/main in a clone); on main itself, HEAD's
# first parent; every file when there is neither. A changed header is checked through the
# source file of the same name. Without clang-tidy it says so and succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-tidy >/dev/null; then
  echo "tidy: clang-tidy is not installed; skipped"
  exit 0
fi
db=build/tidy
# The presets build in batches and precompile headers: the checks need each real file's own
# command line, so a configure-only tree without either provides it.
cmake -S . -B "$db" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=OFF -DLUMEN_PCH=OFF \
  -DLUMEN_BUILD_FUZZ=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

all_sources() { git ls-files -- 'src/*.cpp' 'tools/*.cpp' 'tests/*.cpp' 'bench/*.cpp'; }
changed=()
if [ "${1:-}" = "--all" ]; then
  mapfile -t changed < <(all_sources)
elif [ $# -gt 0 ]; then
  changed=("$@")
else
  base=""
  for main in origin/main main; do
    if git rev-parse -q --verify "$main^{commit}" >/dev/null; then
      base=$(git merge-base HEAD "$main" || true)
      break
    fi
  done
  if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    base=$(git rev-parse -q --verify 'HEAD^1' || true)
  fi
  if [ -z "$base" ]; then
    mapfile -t changed < <(all_sources)
  else
    echo "tidy: files changed since $(git rev-parse --short "$base")"
    mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" HEAD -- \
      'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp')
  fi
fi
# Findings are reported in the changed files only (headers included), not in what they include.
filter=()
if [ "${1:-}" != "--all" ]; then
  filter=(--line-filter="[$(printf '{"name":"%s"},' "${changed[@]}" | sed 's/,$//')]")
fi
# Headers through their source file; only files the build compiles have a command line.
files=()
for f in "${changed[@]}"; do
  case "$f" in *.h) f="${f%.h}.cpp" ;; esac
  [ -f "$f" ] && grep -qF "\"file\": \"$PWD/$f\"" "$db/compile_commands.json" && files+=("$f")
done
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | sed '/^$/d')
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy: no changed C++ files"
  exit 0
fi
echo "tidy: ${#files[@]} files"
printf '%s\n' "${files[@]}" | xargs -P"$(nproc)" -n1 clang-tidy -p "$db" --quiet "${filter[@]}" 2>/dev/null
