#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (the "sanitizers" preset, in ./build-sanitizers)
# and runs the whole suite there, the end-to-end tests included.
# Arguments go to ctest (for example -LE e2e to leave those out).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset sanitizers
cmake --build --preset sanitizers --parallel "$(nproc)"
# The end-to-end tests start the program under faketime, which is preloaded
# ahead of the ASan runtime; the preset's test environment allows for that.
ctest --preset sanitizers --timeout 900 "$@"
