#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the program's pictures into assets/: the seven domino halves, the
# picture of four halves and the window icon (16 to 256 px; the 24 px one is
# only for the desktop's icon theme), each at 1x and at 2x ("@2x").
# Needs ImageMagick 6 (convert). The results are committed; run this again
# only after changing a picture here.
#
# Every shape is written in the picture's own 1x pixel units, with (0,0) the
# top-left corner of the picture and (w,h) its bottom-right corner. Each
# picture is drawn without anti-aliasing at SS times its final size and then
# box-averaged down, so edges get exact coverage and the 1x and 2x pictures
# come from the same drawing.
set -euo pipefail

cd "$(dirname "$0")/.."
out=assets
SS=8

# Domino tile.
TILE_EDGE="#12308a"   # thin dark outline, so the tile stands out on light backgrounds too
TILE_RIM="#6d98ee"    # the lighter rim
TILE_FACE="#1f4fbf"   # the face
TILE_SHINE="#2a5dcc"  # a faint lighter band along the top of the face
PIP="#000000"

# Die (window icon).
DIE_EDGE="#5c0707"
DIE_RIM="#f0524a"
DIE_FACE="#d01f1f"
DIE_SHINE="#dc3030"
DIE_PIP="#ffffff"

# Prints the shapes of one domino half, w x h, with its top-left corner at
# (x,y) and k pips (0 for the blank half). With frame=0 only the pips are
# printed (for a half that lies on a larger tile).
half_shapes() {
    local x=$1 y=$2 w=$3 h=$4 k=$5 frame=$6
    awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v k="$k" -v frame="$frame" \
        -v edge="$TILE_EDGE" -v rim="$TILE_RIM" -v face="$TILE_FACE" \
        -v shine="$TILE_SHINE" -v pip="$PIP" '
    function rrect(x0, y0, x1, y1, r, colour) {
        printf "fill %s roundrectangle %.4f,%.4f %.4f,%.4f %.4f,%.4f\n", colour, x0, y0, x1, y1, r, r
    }
    function dot(cx, cy, r) {
        printf "fill %s circle %.4f,%.4f %.4f,%.4f\n", pip, cx, cy, cx + r, cy
    }
    BEGIN {
        s = w / 78                       # all measures below are for a 78 x 56 half
        if (frame) {
            rrect(x, y, x + w, y + h, 9 * s, edge)
            rrect(x + 1 * s, y + 1 * s, x + w - 1 * s, y + h - 1 * s, 8 * s, rim)
            rrect(x + 3.5 * s, y + 3.5 * s, x + w - 3.5 * s, y + h - 3.5 * s, 6 * s, face)
            rrect(x + 5 * s, y + 4.5 * s, x + w - 5 * s, y + 12 * s, 4 * s, shine)
            rrect(x + 4.5 * s, y + 9 * s, x + w - 4.5 * s, y + h - 4.5 * s, 5.5 * s, face)
        }
        cx = x + w / 2; cy = y + h / 2
        dx = 20 * s; dy = 13 * s; r = 5.5 * s
        # Pip places: columns l, c, r by rows t, m, b.
        if (k == 1) dot(cx, cy, r)
        if (k == 2 || k == 3) { dot(cx - dx, cy - dy, r); dot(cx + dx, cy + dy, r) }
        if (k == 3 || k == 5) dot(cx, cy, r)
        if (k == 4 || k == 5 || k == 6) {
            dot(cx - dx, cy - dy, r); dot(cx + dx, cy - dy, r)
            dot(cx - dx, cy + dy, r); dot(cx + dx, cy + dy, r)
        }
        if (k == 6) { dot(cx, cy - dy, r); dot(cx, cy + dy, r) }
    }'
}

# Prints the shapes of a whole upright domino (two halves, one above the
# other, on one tile), w wide, centred on (0,0).
domino_shapes() {
    local w=$1 top=$2 bottom=$3
    local hh
    hh=$(awk -v w="$w" 'BEGIN { printf "%.4f", w * 56 / 78 }')
    awk -v w="$w" -v hh="$hh" -v edge="$TILE_EDGE" -v rim="$TILE_RIM" \
        -v face="$TILE_FACE" -v shine="$TILE_SHINE" '
    function rrect(x0, y0, x1, y1, r, colour) {
        printf "fill %s roundrectangle %.4f,%.4f %.4f,%.4f %.4f,%.4f\n", colour, x0, y0, x1, y1, r, r
    }
    BEGIN {
        s = w / 78; x = -w / 2; y = -hh; h = 2 * hh
        rrect(x, y, x + w, y + h, 9 * s, edge)
        rrect(x + 1 * s, y + 1 * s, x + w - 1 * s, y + h - 1 * s, 8 * s, rim)
        rrect(x + 3.5 * s, y + 3.5 * s, x + w - 3.5 * s, y + h - 3.5 * s, 6 * s, face)
        rrect(x + 5 * s, y + 4.5 * s, x + w - 5 * s, y + 12 * s, 4 * s, shine)
        rrect(x + 4.5 * s, y + 9 * s, x + w - 4.5 * s, y + h - 4.5 * s, 5.5 * s, face)
        # The groove between the halves: a dark line with the rim colour under it.
        rrect(x + 6 * s, -1.25 * s, x + w - 6 * s, 1.25 * s, 1.25 * s, edge)
        rrect(x + 6 * s, 0.25 * s, x + w - 6 * s, 1.25 * s, 0.5 * s, rim)
    }'
    # Pips are kept clear of the groove: each half's pips sit on its own
    # half-sized frame.
    half_shapes "$(awk -v w="$w" 'BEGIN { print -w / 2 }')" "-$hh" "$w" "$hh" "$top" 0
    half_shapes "$(awk -v w="$w" 'BEGIN { print -w / 2 }')" 0 "$w" "$hh" "$bottom" 0
}

# Prints the shapes of the die face for a w x w icon.
die_shapes() {
    local w=$1
    awk -v w="$w" -v edge="$DIE_EDGE" -v rim="$DIE_RIM" -v face="$DIE_FACE" \
        -v shine="$DIE_SHINE" -v pip="$DIE_PIP" '
    function rrect(x0, y0, x1, y1, r, colour) {
        printf "fill %s roundrectangle %.4f,%.4f %.4f,%.4f %.4f,%.4f\n", colour, x0, y0, x1, y1, r, r
    }
    function dot(cx, cy, r) {
        printf "fill %s circle %.4f,%.4f %.4f,%.4f\n", pip, cx, cy, cx + r, cy
    }
    BEGIN {
        # Measures in pixels of a 32 x 32 icon. Pip centres fall on pixel
        # corners (8, 16, 24), so each pip covers whole pixels symmetrically.
        s = w / 32
        e = 1.25; m = 1.25; rad = 6.5; pr = 3; d = 8
        if (w == 16) {
            # Too small for a rim: an outline, the face and bigger pips.
            e = 2; m = 0; rad = 6; pr = 2.9
        }
        rrect(0, 0, w, w, rad * s, edge)
        rrect(e * s, e * s, w - e * s, w - e * s, (rad - e) * s, rim)
        i = e + m
        rrect(i * s, i * s, w - i * s, w - i * s, (rad - i) * s, face)
        if (w > 16) {
            rrect((i + 1) * s, (i + 0.5) * s, w - (i + 1) * s, (i + 7) * s, (rad - i - 1) * s, shine)
            rrect(i * s, (i + 4) * s, w - i * s, w - i * s, (rad - i) * s, face)
        }
        c = w / 2
        dot(c - d * s, c - d * s, pr * s); dot(c + d * s, c - d * s, pr * s)
        dot(c, c, pr * s)
        dot(c - d * s, c + d * s, pr * s); dot(c + d * s, c + d * s, pr * s)
    }'
}

# render <file> <width> <height> <scale> <shapes...>: draws the shapes (in 1x
# units) into a transparent picture of width x height at the given scale.
render() {
    local file=$1 w=$2 h=$3 f=$4 shapes=$5
    local k=$((f * SS))
    convert -size $((w * k))x$((h * k)) xc:none +antialias \
        -draw "affine $k,0,0,$k,-0.5,-0.5
$shapes" \
        -filter box -resize $((w * f))x$((h * f))\! \
        -strip -define png:exclude-chunks=date,time "PNG32:$out/$file"
}

# Names a picture at scale f: name.png or name@2x.png.
scaled_name() {
    if [ "$2" -eq 1 ]; then echo "$1.png"; else echo "$1@${2}x.png"; fi
}

for f in 1 2; do
    # The seven halves: pictures 1 to 6 carry that many pips, 7 is blank.
    for k in 1 2 3 4 5 6 7; do
        pips=$((k == 7 ? 0 : k))
        render "$(scaled_name "domino$k" $f)" 78 56 $f "$(half_shapes 0 0 78 56 $pips 1)"
    done

    # The picture to click: two dominoes, 6|3 and 5|2, fanned slightly
    # apart.
    render "$(scaled_name proceed $f)" 159 111 $f "push graphic-context
translate 40.5,55.5
rotate -7
$(domino_shapes 65 6 3)
pop graphic-context
push graphic-context
translate 118.5,55.5
rotate 7
$(domino_shapes 65 5 2)
pop graphic-context"

    # The window icon: a red die showing five.
    for size in 16 24 32 48 64 128 256; do
        name=icon-$size
        [ $size -eq 32 ] && name=icon
        render "$(scaled_name $name $f)" $size $size $f "$(die_shapes $size)"
    done
done

# The Windows program icon: every size in one .ico (the largest stored as PNG).
(cd "$out" && convert icon-16.png icon-24.png icon.png icon-48.png icon-64.png icon-128.png icon-256.png icon.ico)

echo "Pictures written to $out/"
