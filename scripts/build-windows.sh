#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds VX Tessarion for 64-bit Windows on Debian 12, with its tests and
# its installer:
#   1. installs the cross-compilers, NSIS and Wine with apt-get when missing;
#   2. builds Qt for Windows from Debian's qt6-base source, once, into
#      ${XDG_CACHE_HOME:-~/.cache}/vx-tessarion/qt6-mingw-<version> (see
#      scripts/build-qt-windows.sh; later runs reuse it);
#   3. cross-builds the program and its tests into build-windows/;
#   4. makes the installer build-windows/vx-tessarion-1.25-win64.exe.
# scripts/test-windows.sh runs the tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake ninja-build qt6-base-dev qt6-base-dev-tools
    mingw-w64 nsis wine wine64 dpkg-dev xz-utils
    # the tests under Wine
    xvfb xauth openbox xdotool x11-utils imagemagick python3
)
scripts/install-packages.sh "${packages[@]}"

qt_prefix=$(scripts/build-qt-windows.sh)

read -r -a cmake_args <<<"${VX_CMAKE_ARGS:-}"
cmake -S . -B build-windows -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt_prefix" \
    -DCMAKE_BUILD_TYPE=Release \
    "${cmake_args[@]}"
cmake --build build-windows --parallel "$(nproc)"
(cd build-windows && cpack -G NSIS)
ls -l build-windows/vx-tessarion-*-win64.exe
