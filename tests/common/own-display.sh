#!/usr/bin/env bash
# Runs a test on an X server of its own. Windows of tests that run side by side on one
# display take the activation from each other, and then a window's shortcuts do not fire.
# The server picks a free display number itself (-displayfd), so parallel starts never
# collide.
set -uo pipefail
dir=$(mktemp -d "${TMPDIR:-/tmp}/scrivet-display.XXXXXX") || exit 1
mkfifo "$dir/number"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 -dpi 96 3>"$dir/number" \
    >"$dir/log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
read -r number <"$dir/number" || true
if [ -z "${number:-}" ]; then
    echo "$0: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi
DISPLAY=:$number "$@"
