#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Redraws the 16 x 16 program icon (app/scrivet.png) at the larger hicolor sizes.
# The shapes are given on the 16-unit grid of the original; each size is drawn at
# 16 times its resolution and box-filtered down, so the integer multiples stay
# pixel-sharp and 22/24 get exact partial coverage at the edges.
# Usage: packaging/icons/render.sh   (needs ImageMagick; rewrites the PNGs here)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# x0 y0 x1 y1 colour, in grid units, right and bottom edges exclusive.
shapes=(
    "0 0 16 16 #3A6EA5"  # background
    "4 1 12 9 #F4F4F0"   # sheet of paper
    "5 3 11 4 #404040"   # printed lines
    "5 5 10 6 #404040"
    "5 7 11 8 #404040"
    "1 9 15 15 #22262B"  # printer body
    "3 10 13 11 #F4F4F0" # paper slot
    "12 12 14 14 #66D17A" # power lamp
)

render() { # size output
    local n=$1 draw=()
    for s in "${shapes[@]}"; do
        read -r x0 y0 x1 y1 colour <<<"$s"
        draw+=(-fill "$colour" -draw "rectangle $((x0 * n)),$((y0 * n)),$((x1 * n - 1)),$((y1 * n - 1))")
    done
    convert -size $((16 * n))x$((16 * n)) xc:black +antialias "${draw[@]}" \
        -filter Box -resize "${n}x${n}" -strip -define png:exclude-chunks=date,time \
        "PNG24:$2"
}

# The 16 x 16 drawing must be the original, pixel for pixel.
check=$(mktemp --suffix=.png)
trap 'rm -f "$check"' EXIT
render 16 "$check"
diff=$(compare -metric AE "$check" "$here/../../app/scrivet.png" null: 2>&1 || true)
[ "$diff" = 0 ] || { echo "16x16 drawing differs from app/scrivet.png in $diff pixels" >&2; exit 1; }

for n in 22 24 32 48 64 128 256; do
    mkdir -p "$here/hicolor/${n}x${n}/apps"
    render "$n" "$here/hicolor/${n}x${n}/apps/scrivet.png"
done
