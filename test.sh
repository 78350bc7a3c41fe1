#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets everything up and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
ctest --test-dir build --output-on-failure --timeout 600
