# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the shell tests. A check this machine cannot make is skipped (77) on a
# developer's machine; under CI, whose set-up installs every tool the suite uses, it fails.
skip() {
    case "${CI:-}" in
    "" | false | 0) echo "SKIP: $*"; exit 77 ;;
    *) echo "FAIL: $* (CI=$CI: skipping is not allowed)" >&2; exit 1 ;;
    esac
}
