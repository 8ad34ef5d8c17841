#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# usage: atspi-session.sh <test> [arguments...]
# Runs a test on a session bus of its own with accessibility switched on, as a desktop
# with a screen reader running has it: the accessibility bus (at-spi-bus-launcher) comes
# up on that bus, and the program's windows answer over it.
set -euo pipefail
if [ -z "${SCRIVET_ATSPI_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "$0: no dbus-run-session (dbus)" >&2; exec "$@"; }
    export SCRIVET_ATSPI_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi
# What a screen reader sets when it starts.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
exec "$@"
