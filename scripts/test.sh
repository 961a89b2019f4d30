#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the tests, then builds
# and runs them again optimised (Release) and under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DDD_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Optimised builds must stay free of warnings too, but for two that GCC 12
# raises at -O3 inside the standard library's own string and variant code
# (the inlined copies it flags cannot overlap or overflow).
release_flags=""
if c++ --version | grep -q 'Free Software Foundation' && c++ -dumpversion | grep -q '^12'; then
  release_flags="-Wno-restrict -Wno-stringop-overflow"
fi
cmake -S . -B build-release -G Ninja -DDD_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$release_flags"
cmake --build build-release -j "$jobs"
ctest --test-dir build-release --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DDD_WERROR=ON -DDD_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The fuzz targets must keep building; a short run of each, with the whole
# build instrumented, finds the shallow faults. Each run stops at 100000
# inputs or 40 seconds, whichever comes first, so that the fuzzing stays
# under three minutes in all.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DDD_FUZZ=ON -DDD_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target fuzz
for target in build-fuzz/bin/fuzz_*; do
  [ -x "$target" ] || continue
  log="build-fuzz/$(basename "$target").log"
  options=(-runs=100000 -max_total_time=40 -max_len=256)
  dict="fuzz/$(basename "$target").dict"
  [ -f "$dict" ] && options+=("-dict=$dict")
  if ! "$target" "${options[@]}" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "$(basename "$target") failed"
    exit 1
  fi
  echo "$(basename "$target"): $(grep -o 'Done [0-9]* runs' "$log" || echo 'ran'), no fault"
done
echo "sanitized and plain test runs passed"
