#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop entry and the AppStream metainfo pass their validators (desktop-file-utils,
# appstream), and the icon is there at every size the package installs.
# Usage: validate_metadata.sh <packaging folder> <configured metainfo>
set -euo pipefail
dir=$1
metainfo=$2
# shellcheck source-path=SCRIPTDIR source=../common/skip.sh
. "${BASH_SOURCE[0]%/*}/../common/skip.sh"
for tool in desktop-file-validate appstreamcli od; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

desktop-file-validate "$dir/org.scrivet.Scrivet.desktop"
appstreamcli validate --no-net "$metainfo"

# A PNG starts with its 8-byte signature, then the IHDR chunk: length, "IHDR", then
# width and height as 32-bit big-endian numbers.
png_size() {
    local b
    read -r -a b < <(od -An -v -tu1 -w24 -N24 "$1")
    if [ "${#b[@]}" -ne 24 ] || [ "${b[*]:0:8}" != "137 80 78 71 13 10 26 10" ] ||
        [ "${b[*]:12:4}" != "73 72 68 82" ]; then
        echo "not a PNG"
        return
    fi
    echo "$(( (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19] ))x$(( (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23] ))"
}

icons=("$dir/../app/scrivet.png=16")
for n in 22 24 32 48 64 128 256; do
    icons+=("$dir/icons/hicolor/${n}x${n}/apps/scrivet.png=$n")
done
for icon in "${icons[@]}"; do
    file=${icon%=*} n=${icon##*=}
    size=$(png_size "$file")
    [ "$size" = "${n}x${n}" ] || { echo "FAIL: $file is $size, not ${n}x${n}" >&2; exit 1; }
done
# The name and summary in every language the window is translated into.
for ts in "$dir"/../translations/scrivet_*.ts; do
    lang=${ts##*/scrivet_} lang=${lang%.ts}
    if ! grep -q "^Comment\[$lang\]=" "$dir/org.scrivet.Scrivet.desktop" ||
        ! grep -q "^GenericName\[$lang\]=" "$dir/org.scrivet.Scrivet.desktop" ||
        ! grep -q "<summary xml:lang=\"$lang\">" "$metainfo"; then
        echo "FAIL: no $lang name or summary in the desktop entry or the metainfo" >&2
        exit 1
    fi
done
echo "metadata ok"
