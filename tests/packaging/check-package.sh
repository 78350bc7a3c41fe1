#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what the install rules and the Debian package put on a system.
#
#   check-package.sh install      <build dir> <work dir> <app id>
#   check-package.sh window-class <build dir> <work dir> <app id>
#   check-package.sh startup      <build dir> <work dir> <app id>
#   check-package.sh deb          <build dir> <work dir> <app id> <cpack>
#   check-package.sh lintian      <build dir> <work dir> <app id>
#
# Each check reports every fault it finds and fails if there was one.
set -euo pipefail

check=$1 build=$2 work=$3 id=$4
exe=ZIVavaZozorizoz
package=vx-tessarion
sizes=(16 24 32 48 64 128 256)
faults=0

fail() {
    echo "FAULT: $*" >&2
    faults=$((faults + 1))
}

finish() {
    if ((faults)); then
        echo "$faults fault(s)" >&2
        exit 1
    fi
    echo "all good"
}

# Installs the build into a fresh root under the work folder, as a package
# manager would (prefix /usr, DESTDIR).
install_root() {
    rm -rf "$work"
    mkdir -p "$work"
    DESTDIR="$work/root" cmake --install "$build" --prefix /usr --strip >"$work/install.log"
}

# desktop_key <file> <key>: the value of a key of the [Desktop Entry] group.
desktop_key() {
    sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1" | head -n 1
}

# The files that belong in the system under root $1, relative to it.
expected_files() {
    echo "usr/bin/$exe"
    echo "usr/share/applications/$id.desktop"
    echo "usr/share/metainfo/$id.metainfo.xml"
    for s in "${sizes[@]}"; do
        echo "usr/share/icons/hicolor/${s}x${s}/apps/$id.png"
        echo "usr/share/icons/hicolor/${s}x${s}@2/apps/$id.png"
    done
    echo "usr/share/man/man6/$exe.6.gz"
    echo "usr/share/doc/$package/copyright"
    echo "usr/share/doc/$package/changelog.gz"
}

# Every expected file is there, nothing else is, and each icon has the size
# of its folder.
check_files() {
    local root=$1 f s
    diff <(expected_files | sort) <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) \
        >"$work/files.diff" || fail "files differ from the expected ones (< missing, > unexpected):
$(cat "$work/files.diff")"
    for s in "${sizes[@]}"; do
        for scale in 1 2; do
            local dir=${s}x${s} px=$((s * scale))
            [ "$scale" -eq 2 ] && dir=${s}x${s}@2
            f=$root/usr/share/icons/hicolor/$dir/apps/$id.png
            [ -f "$f" ] || continue
            file -b "$f" | grep -q "^PNG image data, $px x $px," || fail "$dir icon is $(file -b "$f")"
        done
    done
}

# The installed program is stripped, down to the compiler's notes, with
# read-only relocations; and, from a build with Debian's hardening flags
# (VX_HARDENED=1: the default build, which the package is made from), its
# relocations are bound at start-up and it calls the fortified forms of the
# C library's functions. (Debug and sanitizer builds go without the flags.)
check_program() {
    local program=$1/usr/bin/$exe
    [ -f "$program" ] || return 0 # check_files reports it
    # (Read whole before grep -q, which stops reading early under pipefail.)
    local sections segments dynamic symbols section
    sections=$(readelf -SW "$program")
    segments=$(readelf -lW "$program")
    dynamic=$(readelf -dW "$program")
    symbols=$(readelf --dyn-syms -W "$program")
    file -b "$program" | grep -q ", stripped" || fail "the program is not stripped"
    for section in .comment .note; do
        if grep -q " \\$section " <<<"$sections"; then
            fail "the program has a $section section"
        fi
    done
    grep -q "GNU_RELRO" <<<"$segments" || fail "the program has no read-only relocations (RELRO)"
    [ "${VX_HARDENED:-1}" = 1 ] || return 0
    grep -Eq "\\(FLAGS(_1)?\\).*[[:space:]](BIND_NOW|NOW)( |$)" <<<"$dynamic" ||
        fail "the program does not bind its symbols at start-up (BIND_NOW)"
    grep -Eq " __[a-z]+_chk@" <<<"$symbols" || fail "the program calls no fortified function (_FORTIFY_SOURCE)"
}

# The metainfo passes both AppStream validators. appstreamcli may say only
# this about it: the id has upper case letters (it ends in the executable's
# name, which must stay as it is), and, as information, what follows from
# the configured web sites: plain http addresses and the reserved .example
# top-level domain of the default ones.
check_metainfo() {
    local metainfo=$1
    appstream-util validate-strict --nonet "$metainfo" || fail "appstream-util validate-strict rejects $(basename "$metainfo")"
    appstreamcli validate --no-net --pedantic --format yaml "$metainfo" >"$work/appstream.yaml" ||
        fail "appstreamcli rejects $(basename "$metainfo"): $(cat "$work/appstream.yaml")"
    # One line per finding: tag, severity, hint.
    awk '
        function put() { if (tag != "") print tag "\t" severity "\t" hint; tag = severity = hint = "" }
        /^- tag: / { put(); tag = $3 }
        /^  severity: / { severity = $2 }
        /^  hint: / { hint = $0; sub(/^  hint: /, "", hint) }
        END { put() }
    ' "$work/appstream.yaml" >"$work/appstream-findings.txt"
    local tag severity hint
    while IFS=$'\t' read -r tag severity hint; do
        case "$tag/$severity" in
        cid-contains-uppercase-letter/pedantic) [ "$hint" = "$id" ] && continue ;;
        url-not-secure/info | screenshot-media-url-not-secure/info) [[ $hint == http://* ]] && continue ;;
        cid-maybe-not-rdns/info) [ "$hint" = "$id" ] && [[ $id == example.* ]] && continue ;;
        esac
        fail "appstreamcli: $tag ($severity) $hint"
    done <"$work/appstream-findings.txt"
    # Every caption fits where software centres show it.
    local caption
    while IFS= read -r caption; do
        [ "${#caption}" -le 50 ] || fail "screenshot caption longer than 50 characters: $caption"
    done < <(sed -n 's|.*<caption>\(.*\)</caption>.*|\1|p' "$metainfo")
}

check_install() {
    install_root
    local root=$work/root
    local desktop=$root/usr/share/applications/$id.desktop
    local metainfo=$root/usr/share/metainfo/$id.metainfo.xml
    check_files "$root"
    check_program "$root"

    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
    check_metainfo "$metainfo"

    # The entry starts the installed program and shows the installed icon.
    [ "$(desktop_key "$desktop" Exec)" = "$exe" ] || fail "Exec is '$(desktop_key "$desktop" Exec)'"
    [ -x "$root/usr/bin/$(desktop_key "$desktop" Exec)" ] || fail "Exec names no installed program"
    [ "$(desktop_key "$desktop" Icon)" = "$id" ] || fail "Icon is '$(desktop_key "$desktop" Icon)', not the id"
    # The metainfo is the same application's and launches this entry.
    grep -q "<id>$id</id>" "$metainfo" || fail "metainfo has another id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "metainfo launches another desktop entry"
    grep -q '<release version="1.25" date="[0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}"' "$metainfo" ||
        fail "metainfo has no dated release 1.25"

    # The manual page formats without a warning and says where the setting lives.
    local page
    page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man6/$exe.6.gz" 2>"$work/man.err") ||
        fail "man cannot format the manual page"
    [ ! -s "$work/man.err" ] || fail "manual page warnings: $(cat "$work/man.err")"
    grep -q "ZIVavaZozorizoz/ZIVavaZozorizoz.conf" <<<"$page" || fail "manual page does not name the settings file"
    grep -q "XDG_CONFIG_HOME" <<<"$page" || fail "manual page does not name XDG_CONFIG_HOME"
    finish
}

# A private X server on a free display (DISPLAY), and a home of the
# program's own under the work folder.
start_xvfb() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    app_pid=""
    trap 'kill $app_pid $xvfb_pid 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(cat "$work/display")"
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
    mkdir -p "$XDG_CONFIG_HOME"
    xdpyinfo >/dev/null || fail "the X server did not start"
}

# expect_start_failure <what> <expected line> <program and environment...>:
# the program ends with status 1 and prints exactly that line.
expect_start_failure() {
    local what=$1 expected=$2 status=0
    shift 2
    env "$@" >"$work/stdout" 2>"$work/stderr" </dev/null || status=$?
    echo "$what: status $status, said: $(cat "$work/stderr")"
    [ "$status" -eq 1 ] || fail "$what: status $status, not 1"
    [ "$(cat "$work/stderr")" = "$expected" ] || fail "$what: printed '$(cat "$work/stderr")', not '$expected'"
    [ ! -s "$work/stdout" ] || fail "$what: printed on standard output: $(cat "$work/stdout")"
}

# Where the toolkit cannot start, the installed program says why in one line:
# no display, or no platform plugin for a display that is there.
check_startup() {
    install_root
    local root=$work/root
    start_xvfb
    expect_start_failure "no display" \
        "$exe: cannot open a display; the program needs a graphical desktop to run." \
        -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/$exe"

    # A system without qt6-qpa-plugins: a qt.conf next to a copy of the
    # program points Qt at a plugin folder without platform plugins.
    mkdir -p "$work/no-plugins/bin" "$work/no-plugins/plugins/platforms"
    cp "$root/usr/bin/$exe" "$work/no-plugins/bin/"
    printf '[Paths]\nPlugins = %s\n' "$work/no-plugins/plugins" >"$work/no-plugins/bin/qt.conf"
    expect_start_failure "no platform plugin" \
        "$exe: the Qt platform plugin \"xcb\" for the display is not installed; install the Debian package qt6-qpa-plugins." \
        QT_QPA_PLATFORM=xcb QT_QPA_PLATFORM_PLUGIN_PATH="$work/no-plugins/plugins/platforms" \
        "$work/no-plugins/bin/$exe"
    finish
}

check_window_class() {
    install_root
    local root=$work/root
    local wanted
    wanted=$(desktop_key "$root/usr/share/applications/$id.desktop" StartupWMClass)

    start_xvfb
    "$root/usr/bin/$exe" >"$work/app.log" 2>&1 &
    app_pid=$!

    local window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || {
        fail "the installed program showed no window"
        finish
    }
    # WM_CLASS(STRING) = "instance", "class"
    local class
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    echo "window class: $class; StartupWMClass: $wanted"
    [ -n "$class" ] && [ "$class" = "$wanted" ] || fail "StartupWMClass '$wanted' is not the window class '$class'"
    finish
}

check_deb() {
    local cpack=$5
    rm -rf "$work"
    mkdir -p "$work"
    "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
        cat "$work/cpack.log" >&2
        fail "cpack could not make the package"
        finish
    }
    local debs=("$work"/*.deb)
    [ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || {
        fail "expected one .deb, found: ${debs[*]}"
        finish
    }
    local deb=${debs[0]}
    echo "package: $deb"
    dpkg-deb -x "$deb" "$work/root"
    check_files "$work/root"

    [ "$(dpkg-deb -f "$deb" Package)" = "$package" ] || fail "package name is $(dpkg-deb -f "$deb" Package)"
    local version depends
    version=$(dpkg-deb -f "$deb" Version)
    [ "$version" = 1.25 ] || fail "package version is $version"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    # The libraries, and the platform plugin without which Qt cannot start.
    for dep in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
        grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends does not name $dep"
    done

    check_program "$work/root"
    # Owner root, folders and the program 755, every other file 644.
    dpkg-deb -c "$deb" | awk -v exe="./usr/bin/$exe" '
        $2 != "root/root" { print "owner " $2 " of " $6 }
        $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "mode " $1 " of " $6 }
        $1 ~ /^-/ && $6 == exe && $1 != "-rwxr-xr-x" { print "mode " $1 " of " $6 }
        $1 ~ /^-/ && $6 != exe && $1 != "-rw-r--r--" { print "mode " $1 " of " $6 }
    ' >"$work/modes.txt"
    [ ! -s "$work/modes.txt" ] || fail "wrong owner or mode: $(cat "$work/modes.txt")"

    local doc=$work/root/usr/share/doc/$package
    head -n 1 "$doc/copyright" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$" ||
        fail "copyright is not in the machine-readable format"
    grep -q "^License: Expat$" "$doc/copyright" || fail "copyright names no MIT (Expat) licence"
    zcat "$doc/changelog.gz" >"$work/changelog" || fail "changelog.gz is not gzip"
    [ "$(dpkg-parsechangelog -l "$work/changelog" -S Source)" = "$package" ] || fail "changelog is for another package"
    [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
        fail "changelog's latest version is not $version"
    finish
}

check_lintian() {
    local deb
    deb=$(ls "$work"/*.deb)
    # (lintian takes a program for fortified only by the fortified calls on
    # its own list, snprintf's and read's among them but not memcpy's: one
    # whose every such call the compiler proves safe is tagged all the same.)
    # Every tag lintian has, down to pedantic and experimental ones, is a fault
    # (but the hardening tags, for a build made without the hardening flags).
    lintian --pedantic --display-info --display-experimental "$deb" >"$work/lintian-all.txt" ||
        fail "lintian failed on the package"
    if [ "${VX_HARDENED:-1}" = 1 ]; then
        cp "$work/lintian-all.txt" "$work/lintian.txt"
    else
        grep -v ": hardening-no-" "$work/lintian-all.txt" >"$work/lintian.txt" || true
    fi
    [ ! -s "$work/lintian.txt" ] || fail "lintian tags:
$(cat "$work/lintian.txt")"
    finish
}

case $check in
install) check_install ;;
window-class) check_window_class ;;
startup) check_startup ;;
deb) check_deb "$@" ;;
lintian) check_lintian ;;
*)
    echo "unknown check: $check" >&2
    exit 2
    ;;
esac
