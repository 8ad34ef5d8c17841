#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures how long Scrivet takes from its start to its main window being shown, over
# several runs, on the current X display.
# Usage: packaging/startup-time.sh [runs] [command]   (default: 10 runs of `scrivet`)
# As root the program turns the web engine's sandbox off itself (one line on stderr).
set -euo pipefail
runs=${1:-10}
cmd=${2:-scrivet}
# The main window, whatever its version.
title_pattern='"Scrivet v[^"]*PR":'

log=$(mktemp)
trap 'rm -f "$log"' EXIT
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$cmd" >"$log" 2>&1 &
    pid=$!
    shown=
    while kill -0 "$pid" 2>/dev/null; do
        w=$(xwininfo -root -tree | awk -v t="$title_pattern" '$0 ~ t { print $1; exit }' || true)
        if [ -n "$w" ] && xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable'; then
            shown=$(( ($(date +%s%N) - start) / 1000000 ))
            break
        fi
        sleep 0.005
    done
    kill "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    [ -n "$shown" ] || { echo "run failed with status $status before its window showed:" >&2; cat "$log" >&2; exit 1; }
    times+=("$shown")
    echo "$shown ms"
done
printf '%s\n' "${times[@]}" | sort -n |
    awk '{ t[NR] = $1 } END { printf "runs %d  min %d ms  median %d ms  max %d ms\n", NR, t[1], t[int((NR + 1) / 2)], t[NR] }'
