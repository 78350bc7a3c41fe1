#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a C++ file of the project is not formatted as .clang-format says.
# Run with --fix to format them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
else
    clang-format --dry-run --Werror "${files[@]}"
fi
