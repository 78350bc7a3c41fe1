#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets everything up and starts VX Tessarion.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec build/ZIVavaZozorizoz
