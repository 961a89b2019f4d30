#!/usr/bin/env bash
# Builds the package and its command-line host, then runs the host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)"
build/bin/ddhost "${@:-info}"
