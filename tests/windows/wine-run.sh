#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one Windows test program of a cross-build under Wine, for CTest.
#
#   wine-run.sh --prefix=WINEPREFIX --dll-path=DIR[:DIR...] PROGRAM.exe [ARG...]
#
# The Wine prefix is the build's own (made on first use), so tests never touch
# a user's Wine set-up. The Qt and compiler libraries are found through
# WINEPATH. Wine does not hand QT_ variables on, so the prefix's own user
# environment runs every Qt program there offscreen; and Wine loses a Windows
# program's standard output, so a Qt Test program (VX_QTEST=1 in its
# environment) writes its log to a file, which is printed here.
set -uo pipefail

prefix=""
dll_path=""
while [ $# -gt 0 ]; do
    case "$1" in
    --prefix=*) prefix=${1#--prefix=} ;;
    --dll-path=*) dll_path=${1#--dll-path=} ;;
    *) break ;;
    esac
    shift
done
program=$1
shift

# Wine shows the whole Unix file system as drive Z:.
windows_path() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }

export WINEPREFIX=${prefix:?--prefix is required}
export WINEDEBUG=${WINEDEBUG:--all}
# No prompts to install Wine's .NET and HTML engines.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            wine wineboot --init >/dev/null 2>&1
            wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
        fi
        wineserver --wait
    ) 9>"$WINEPREFIX.lock"
fi

winepath=""
IFS=: read -r -a dirs <<<"$dll_path"
for d in "${dirs[@]}"; do
    winepath+="$(windows_path "$d");"
done
export WINEPATH=$winepath

if [ "${VX_QTEST:-}" = 1 ]; then
    log=$(mktemp "${TMPDIR:-/tmp}/qtest-XXXXXX.txt")
    wine "$program" -o "$(windows_path "$log"),txt" "$@" >/dev/null 2>&1
    status=$?
    cat "$log"
    rm -f "$log"
else
    wine "$program" "$@"
    status=$?
fi
exit $status
