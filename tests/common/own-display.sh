#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# usage: own-display.sh <hang seconds> <test> [arguments...]
# Runs a test on an X server of its own. Windows of tests that run side by side on one
# display take the activation from each other, and then a window's shortcuts do not fire.
# The server picks a free display number itself (-displayfd), so parallel starts never
# collide. A test still running after <hang seconds> is stuck: its threads' stacks go to
# the log (a bare timeout says nothing about where) and it is killed with everything it
# started.
set -uo pipefail
hang=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/scrivet-display.XXXXXX") || exit 1
mkfifo "$dir/number"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 -dpi 96 3>"$dir/number" \
    >"$dir/log" 2>&1 &
server=$!
test=
trap '[ -z "$test" ] || kill -KILL -- "-$test" 2>/dev/null; kill "$server" 2>/dev/null
      wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 143' TERM INT
read -r number <"$dir/number" || true
if [ -z "${number:-}" ]; then
    echo "$0: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi
# A session bus that answers "none" at once. With no address at all, the first window
# shown asks libdbus to find one, which forks a helper from the threaded test; under the
# sanitizers that child can deadlock before its exec, and the show waits for it forever.
# Nothing the tests do needs a bus.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-bus"
# A process group of its own, so that a stuck test goes with its browser processes.
DISPLAY=:$number setsid "$@" <&0 &
test=$!
(
    for ((second = 0; second < hang; ++second)); do
        sleep 1
        kill -0 "$test" 2>/dev/null || exit 0
    done
    echo "$0: $1 still running after ${hang} s; its threads:" >&2
    if command -v gdb >/dev/null; then
        timeout 60 gdb -p "$test" -batch -nx -ex 'set pagination off' \
            -ex 'thread apply all bt 30' 2>&1 | grep -E '^(Thread|#)' >&2
    else
        echo "(no gdb here to show them)" >&2
    fi
    kill -KILL -- "-$test" 2>/dev/null
) &
watch=$!
wait "$test"
status=$?
kill -KILL -- "-$test" 2>/dev/null  # whatever the test left running
test=
kill "$watch" 2>/dev/null
exit "$status"
