#!/usr/bin/env bash
# Builds the package and its command-line host, then runs the host.
# Standard output holds what the host prints and nothing else: the set-up
# and the build say what they do on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh host >&2
# The settings of the first stage of scripts/test.sh, which builds in the
# same folder: the one never undoes the other's work.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDD_WERROR=ON \
  -DDD_SANITIZE=OFF -DDD_FUZZ=OFF >/dev/null
cmake --build build -j "$(nproc)" --target ddhost ddpackage >&2
build/bin/ddhost "${@:-info}"
