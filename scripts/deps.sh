#!/usr/bin/env bash
# Checks for the tools and libraries the build needs and installs only what
# is missing, with apt-get where there is one. "deps.sh host" leaves out
# what only the fuzz build needs (clang and its fuzzer runtime) and the
# tests' own tools.
set -euo pipefail
need_fuzz=1
[ "${1:-}" = host ] && need_fuzz=0
cxx=${CXX:-c++}
command -v "$cxx" >/dev/null 2>&1 || cxx=g++

missing=()   # what is missing, as a reader names it
packages=()  # the Debian packages that bring it
lack() { missing+=("$1"); packages+=("$2"); }

have() { command -v "$1" >/dev/null 2>&1; }
# Whether the compiler finds the header (where the library's package puts it).
has_header() { echo "#include <$1>" | "$cxx" -std=c++20 -E -x c++ - >/dev/null 2>&1; }

have cmake || lack CMake cmake
have ninja || lack Ninja ninja-build
if ! have "$cxx" || ! echo 'int main() { return __cplusplus >= 202002L ? 0 : 1; }' |
  "$cxx" -std=c++20 -x c++ - -o /dev/null >/dev/null 2>&1; then
  lack "a C++20 compiler" g++
else
  headers=(gtest/gtest.h gmock/gmock.h benchmark/benchmark.h nlohmann/json.hpp CLI/CLI.hpp)
  # All at once first: one compiler run where nothing is missing.
  if ! printf '#include <%s>\n' "${headers[@]}" | "$cxx" -std=c++20 -E -x c++ - >/dev/null 2>&1; then
    has_header gtest/gtest.h || lack GoogleTest libgtest-dev
    has_header gmock/gmock.h || lack GoogleMock libgmock-dev
    has_header benchmark/benchmark.h || lack "Google Benchmark" libbenchmark-dev
    has_header nlohmann/json.hpp || lack "nlohmann JSON" nlohmann-json3-dev
    has_header CLI/CLI.hpp || lack CLI11 libcli11-dev
  fi
fi
# Tools only the tests use (each test skips without its tool), so not for
# "deps.sh host": installed where apt-get is, never a reason to stop where
# it is not. mkfs.btrfs and mkfs.ext4 lie outside a user's PATH on some
# systems.
if [ "$need_fuzz" = 1 ] && have apt-get && ! have mkfs.btrfs && [ ! -x /usr/sbin/mkfs.btrfs ] && [ ! -x /sbin/mkfs.btrfs ]; then
  lack "btrfs-progs (for the tests)" btrfs-progs
fi
if [ "$need_fuzz" = 1 ] && have apt-get && ! have mkfs.ext4 && [ ! -x /usr/sbin/mkfs.ext4 ] && [ ! -x /sbin/mkfs.ext4 ]; then
  lack "e2fsprogs (for the tests)" e2fsprogs
fi
if [ "$need_fuzz" = 1 ]; then
  if ! have clang++; then
    lack clang clang
  elif ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -fsanitize=fuzzer,address,undefined -x c++ - -o /dev/null >/dev/null 2>&1; then
    # Newer Debian releases ship the runtime apart from the compiler.
    major=$(clang++ -dumpversion | cut -d. -f1)
    if have apt-cache && apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; then
      lack "clang's fuzzer runtime" "libclang-rt-$major-dev"
    else
      lack "clang's fuzzer runtime" clang
    fi
  fi
fi

[ ${#missing[@]} -eq 0 ] && exit 0
list=$(printf '%s, ' "${missing[@]}")
list=${list%, }
if ! have apt-get; then
  echo "deps.sh: missing $list; install them (no apt-get here) and run again" >&2
  exit 1
fi
echo "deps.sh: installing ${packages[*]} for $list"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${packages[@]}"
