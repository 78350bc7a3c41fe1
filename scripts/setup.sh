#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the build and the tests need (Debian 12), then configures and
# builds into ./build. Safe to run again: it installs only what is missing.
set -euo pipefail

cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build
    qt6-base-dev qt6-qpa-plugins libgl-dev
    xvfb xdotool x11-utils faketime imagemagick fonts-dejavu-core python3
    # packaging checks
    desktop-file-utils appstream appstream-util lintian dpkg-dev fakeroot file
    # accessibility bus, clipboard
    dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi xclip
    # a clipboard-manager stand-in; dbus-x11 as desktops have it (the tests must not depend on its absence)
    python3-xlib dbus-x11
    # the screen reader and the window managers of the end-to-end Orca test
    orca speech-dispatcher speech-dispatcher-espeak-ng metacity openbox gsettings-desktop-schemas
    # sanitizers, fuzzing, formatting
    clang libfuzzer-14-dev libclang-rt-14-dev clang-format
)

scripts/install-packages.sh "${packages[@]}"

# Extra CMake arguments, such as CI's -DCMAKE_COMPILE_WARNING_AS_ERROR=ON,
# come from VX_CMAKE_ARGS (split at spaces).
read -r -a cmake_args <<<"${VX_CMAKE_ARGS:-}"
cmake -S . -B build -G Ninja "${cmake_args[@]}"
cmake --build build --parallel "$(nproc)"
