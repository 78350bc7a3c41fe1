#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt for 64-bit Windows from Debian's own qt6-base source, once, into a
# cache folder outside the checkout, and prints that folder's path.
#
# The source is the version of qt6-base that this machine's Debian has, fetched
# with apt-get from the same archive the machine's apt already uses (a private
# source list and state folder, so the machine's apt set-up is left as it is).
# The folder is reused as long as this script and the toolchain file are
# unchanged; a change to either builds Qt again.
#
# Usage: scripts/build-qt-windows.sh      (prints the Qt prefix on stdout)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${qt_version%%+*}
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/vx-tessarion
prefix=$cache_root/qt6-mingw-$upstream
recipe=$(cat "$0" cmake/mingw-w64-x86_64.cmake | sha256sum | cut -c1-16)-$qt_version

if [ -f "$prefix/.recipe" ] && [ "$(cat "$prefix/.recipe")" = "$recipe" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache_root/qt6-mingw-work
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts"

# deb-src entries for every deb entry the machine has, in either format.
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:.*deb/ && !/Enabled: *no/' "$f" |
        sed -E 's/^Types:.*/Types: deb-src/' >>"$work/apt/parts/src.sources"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE 's/^deb(\s)/deb-src\1/p' "$f" >>"$work/apt/parts/src.list"
done
apt_opts=(
    -o "Dir::Etc::SourceList=/dev/null"
    -o "Dir::Etc::SourceParts=$work/apt/parts"
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt/cache"
    -o "APT::Sandbox::User=root"
)
echo "Fetching qt6-base $qt_version source" >&2
apt-get "${apt_opts[@]}" -qq update >&2
(cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "qt6-base=$qt_version" >&2)
dpkg-source -x "$work"/qt6-base_*.dsc "$work/src" >&2

# Only what the program and its tests use: Core, Gui, Widgets, Test and the
# Windows platform plugin. Debian's source drops the Wintab headers (so no
# tablet events), and the Windows plugin needs Direct2D to link its font
# database.
echo "Building Qt for Windows into $prefix (about half an hour on two cores)" >&2
cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
    >"$work/configure.log" 2>&1 || { tail -50 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 ||
    { tail -50 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1
echo "$recipe" >"$prefix/.recipe"
rm -rf "$work"
echo "$prefix"
