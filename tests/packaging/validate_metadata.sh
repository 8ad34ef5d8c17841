#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators (desktop-file-utils,
# appstream), and the icon is there at every size the package installs.
set -euo pipefail
dir=$1
for tool in desktop-file-validate appstreamcli identify; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

desktop-file-validate "$dir/org.scrivet.Scrivet.desktop"
appstreamcli validate --no-net "$dir/org.scrivet.Scrivet.metainfo.xml"

for n in 22 24 32 48 64 128 256; do
    size=$(identify -format '%wx%h' "$dir/icons/hicolor/${n}x${n}/apps/scrivet.png")
    [ "$size" = "${n}x${n}" ] || { echo "FAIL: ${n}x${n} icon is $size" >&2; exit 1; }
done
echo "metadata ok"
