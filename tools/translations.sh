#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# usage: tools/translations.sh [update|check]
# update (the default): brings translations/*.ts up to date with the window's texts in the
# sources: new texts come in unfinished, texts gone from the sources go. The build's
# target update_translations does the same.
# check: changes nothing; fails when a .ts file is not current (lupdate would add or drop a
# text) or not complete (an entry is unfinished). CI runs it as the test
# translations_current.
# The folders and options are those of translations/translations.cmake.
set -euo pipefail
mode=${1:-update}
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
    for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 || true)" \
                     "$(command -v lupdate || true)"; do
        [ -n "$candidate" ] && [ -x "$candidate" ] && { lupdate=$candidate; break; }
    done
fi
[ -n "$lupdate" ] || { echo "$0: no lupdate (Debian: qt6-l10n-tools)" >&2; exit 1; }
folders=(app view print capture printouts report serial)
options=(-locations none -no-obsolete -extensions "cpp,h" -silent)
ts=(translations/*.ts)

case "$mode" in
update)
    "$lupdate" "${options[@]}" "${folders[@]}" -ts "${ts[@]}"
    ;;
check)
    work=$(mktemp -d "${TMPDIR:-/tmp}/scrivet-ts.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    cp "${ts[@]}" "$work/"
    copies=()
    for file in "${ts[@]}"; do copies+=("$work/$(basename "$file")"); done
    "$lupdate" "${options[@]}" "${folders[@]}" -ts "${copies[@]}"
    status=0
    for file in "${ts[@]}"; do
        copy=$work/$(basename "$file")
        if ! cmp -s "$file" "$copy"; then
            echo "$file is not current: run tools/translations.sh update (or build the target update_translations), translate, commit" >&2
            { diff -u "$file" "$copy" || true; } | grep -E '^[-+] *<source>' >&2 || true
            status=1
        fi
        unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
        if [ "$unfinished" -gt 0 ]; then
            echo "$file: $unfinished unfinished entries (open it in Qt Linguist):" >&2
            grep -B3 'type="unfinished"' "$copy" | grep '<source>' >&2 || true
            status=1
        fi
    done
    [ "$status" -ne 0 ] || echo "translations current and complete: ${ts[*]}"
    exit "$status"
    ;;
*)
    echo "usage: $0 [update|check]" >&2
    exit 2
    ;;
esac
