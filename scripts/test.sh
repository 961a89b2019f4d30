#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: plain (in
# build/, the folder scripts/run.sh builds the host in, with the same
# settings), optimised (Release) and under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the fuzz targets with clang and a short
# run of each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cores=$(nproc)

started=$SECONDS
stage_start=$SECONDS
stage_done() {
  echo "== $1: $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

# Runs the tree's test binary in one process per core, each on its share of
# the tests, from the tree's folder as ctest would. One process per test
# would spend most of the sanitized stage starting the binary (seconds
# each); here every test still runs. A failing share's output is printed.
run_tests() {
  local tree=$1 logs=$1/test-shares failed=0 passed=0 i n
  rm -rf "$logs"
  mkdir -p "$logs"
  local pids=()
  for ((i = 0; i < cores; i++)); do
    (cd "$tree" && GTEST_TOTAL_SHARDS=$cores GTEST_SHARD_INDEX=$i exec bin/dd_tests) \
      >"$logs/$i.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "---- $tree: share $((i + 1)) of $cores failed"
      cat "$logs/$i.log"
      failed=1
    fi
    n=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$logs/$i.log")
    passed=$((passed + ${n:-0}))
  done
  [ "$failed" = 0 ] || { echo "$tree: tests failed"; exit 1; }
  echo "$tree: $passed tests passed"
}

# The settings of scripts/run.sh, so that neither undoes the other's build.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDD_WERROR=ON \
  -DDD_SANITIZE=OFF -DDD_FUZZ=OFF
cmake --build build -j "$cores"
run_tests build
stage_done plain

# Optimised builds must stay free of warnings too, but for two that GCC 12
# raises at -O3 inside the standard library's own string and variant code
# (the inlined copies it flags cannot overlap or overflow).
release_flags=""
if c++ --version | grep -q 'Free Software Foundation' && c++ -dumpversion | grep -q '^12'; then
  release_flags="-Wno-restrict -Wno-stringop-overflow"
fi
cmake -S . -B build-release -G Ninja -DDD_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$release_flags"
cmake --build build-release -j "$cores"
run_tests build-release
stage_done Release

cmake -S . -B build-sanitize -G Ninja -DDD_WERROR=ON -DDD_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-sanitize -j "$cores"
run_tests build-sanitize
stage_done sanitizers

# The fuzz targets must keep building; a short run of each, with the whole
# build instrumented, finds the shallow faults. Each run stops at 100000
# inputs or 40 seconds, whichever comes first; the runs go side by side, one
# per core. A crash's input lands in build-fuzz/artifacts.
# A fuzzer with seeds (fuzz/seeds/<name>/: valid inputs that random bytes
# would take far longer than this run to build) starts from a copy of them
# in build-fuzz/corpus/<name>, a fresh folder: libFuzzer writes the inputs it
# finds into its first corpus folder, and the seeds in the repository must
# stay as they are.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DDD_FUZZ=ON -DDD_BENCH=OFF
cmake --build build-fuzz -j "$cores" --target fuzz
rm -rf build-fuzz/artifacts build-fuzz/runs build-fuzz/corpus
mkdir -p build-fuzz/artifacts build-fuzz/runs build-fuzz/corpus
fuzzers=()
for target in build-fuzz/bin/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  fuzzers+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do sleep 1; done
  options=(-runs=100000 -max_total_time=40 -max_len=256 "-artifact_prefix=build-fuzz/artifacts/$name-")
  [ -f "fuzz/$name.dict" ] && options+=("-dict=fuzz/$name.dict")
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  [ -d "fuzz/seeds/$name" ] && cp -R "fuzz/seeds/$name/." "$corpus/"
  (
    rc=0
    "$target" "${options[@]}" "$corpus" >"build-fuzz/runs/$name.log" 2>&1 || rc=$?
    echo "$rc" >"build-fuzz/runs/$name.rc"
  ) &
done
wait
failed=0
for name in "${fuzzers[@]}"; do
  log=build-fuzz/runs/$name.log
  if [ "$(cat "build-fuzz/runs/$name.rc")" != 0 ]; then
    tail -n 40 "$log"
    echo "$name failed"
    failed=1
  else
    echo "$name: $(grep -o 'Done [0-9]* runs' "$log" || echo 'ran'), no fault"
  fi
done
[ "$failed" = 0 ] || exit 1
stage_done fuzz
echo "plain, optimised, sanitized and fuzz runs passed in $((SECONDS - started)) s"
