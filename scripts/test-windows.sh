#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the Windows build's tests under Wine (after scripts/build-windows.sh):
# every Qt Test program and the fuzz replays, offscreen, then the installer
# and the installed program end to end, all in a private X server and Wine
# prefixes of the build's own.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-windows/CTestTestfile.cmake ]; then
    echo "No Windows build: run scripts/build-windows.sh first" >&2
    exit 1
fi
# Wine's own windows and Qt's need an X display even for offscreen tests.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir build-windows --output-on-failure --timeout 900 "$@"
