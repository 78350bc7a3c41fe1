#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures how much processor time the program spends during the three-second
# "Please Wait" of a reading. Prints the figures; it passes or fails nothing.
# Needs a build (scripts/setup.sh) and Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."

exe=build/ZIVavaZozorizoz
work=$(mktemp -d)
trap 'kill "$app" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/run" "$work/bin"
chmod 700 "$work/run"
printf '#!/bin/sh\n' > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

Xvfb -displayfd 3 -screen 0 1280x1024x24 >/dev/null 2>&1 3>"$work/displayfd" &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/displayfd" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/displayfd")"

env -u BROWSER HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" \
    PATH="$work/bin:$PATH" "$exe" >/dev/null 2>&1 &
app=$!
win=""
for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^VX Tessarion v1.25$' 2>/dev/null | head -n1) && [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "the main window did not appear" >&2; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
hz=$(getconf CLK_TCK)
eval "$(xdotool getwindowgeometry --shell "$win")"
# The picture's centre: 2063 + 2445/2 twips across, 600 + 915 + 1725/2 down,
# below the menu bar (the window is taller than its 316-pixel client area).
menu=$((HEIGHT - 316))
before=$(ticks)
start=$(date +%s.%N)
xdotool mousemove $((X + 219)) $((Y + menu + 158)) click 1
for _ in $(seq 100); do
    # The reading window is the one 576 pixels wide.
    n=$(xdotool search --onlyvisible --name '^VX Tessarion v1.25$' | while read -r w; do xdotool getwindowgeometry --shell "$w" | grep WIDTH; done | grep -c 'WIDTH=576' || true)
    [ "$n" -ge 1 ] && break
    sleep 0.1
done
end=$(date +%s.%N)
after=$(ticks)
awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN {
    wall = e - s; cpu = (a - b) / hz;
    printf "wait until the reading window: %.2f s\nprocessor time used meanwhile: %.3f s (%.1f %% of one core)\n", wall, cpu, 100 * cpu / wall
}'
