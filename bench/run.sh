#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program in Release mode and the bare Qt window beside it, then
# measures both on a private Xvfb (bench/bench.py). Not a test: prints a table
# and exits non-zero when a goal is missed. Extra arguments go to bench.py
# (--pairs N, --readings N).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench/program -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench/program --target ZIVavaZozorizoz
cmake -S bench -B build-bench/tools -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench/tools
exec /usr/bin/python3 bench/bench.py --program build-bench/program/ZIVavaZozorizoz \
    --bare build-bench/tools/bare-window --timer build-bench/tools/map-timer "$@"
