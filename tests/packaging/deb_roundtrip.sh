#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb from the configured build tree, checks its control data, installs it
# with apt-get, starts the installed `scrivet` on the current X display (as root, with no
# sandbox setting of its own), waits for its window, then purges the package and checks
# that nothing of it is left. Skips (77) unless it can do all that safely: as root, with
# apt-get, an X display and no Scrivet installed already (under CI it fails instead).
# lintian checks the package on the way: no error.
# Usage: deb_roundtrip.sh <build folder> <version>
set -euo pipefail
build=$1
version=$2
title="Scrivet v${version}PR"

# shellcheck source-path=SCRIPTDIR source=../common/skip.sh
. "${BASH_SOURCE[0]%/*}/../common/skip.sh"
[ "$(id -u)" -eq 0 ] || skip "installing the package needs root"
for tool in apt-get dpkg-deb dpkg-shlibdeps file cpack xwininfo xprop lintian; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -n "${DISPLAY:-}" ] || skip "no X display"
apt_opts=(-y -q -o DPkg::Lock::Timeout=120)
export DEBIAN_FRONTEND=noninteractive

# Made just before the install and removed after the purge: a run killed in between
# leaves its package behind, and this tells it from an installation of the user's.
mark=/var/lib/scrivet-packaging-test.installed
purge() { apt-get purge "${apt_opts[@]}" scrivet >/dev/null 2>&1 || dpkg --purge scrivet >/dev/null 2>&1; }
if [ -e "$mark" ]; then
    echo "purging the package that an interrupted run left installed"
    if dpkg-query -W -f='${Status}' scrivet 2>/dev/null | grep -q 'ok installed\|config-files\|half'; then
        purge || { echo "FAIL: cannot purge the package left behind" >&2; exit 1; }
    fi
    rm -f "$mark"
fi
# Never overwrite, then purge, an installation that is not the test's own.
if dpkg-query -W -f='${Status}' scrivet 2>/dev/null | grep -q 'install ok installed'; then
    skip "the scrivet package is installed on this machine"
fi
[ ! -e /opt/scrivet ] || skip "/opt/scrivet exists already"

work=$(mktemp -d)
chmod 755 "$work"  # apt's download user reads the .deb from here
app_pid=

cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
    if dpkg-query -W -f='${Status}' scrivet 2>/dev/null | grep -q 'ok installed\|config-files\|half'; then
        purge || true
    fi
    dpkg-query -W -f='${Status}' scrivet 2>/dev/null | grep -q 'ok installed\|config-files\|half' ||
        rm -f "$mark"
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/scrivet_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no scrivet_*.deb"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
# As Debian's archive checks a package: errors fail, warnings are shown.
lint=$(lintian --tag-display-limit 0 --fail-on error "$deb" 2>&1) || lint_failed=1
grep -v '^running with root' <<<"$lint" || true
[ -z "${lint_failed:-}" ] || fail "lintian finds errors in the package"
contents=$(dpkg-deb -c "$deb")
for doc in copyright changelog.gz; do
    grep -q "\./usr/share/doc/scrivet/$doc\$" <<<"$contents" || fail "the package lacks $doc"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for need in libqt6webenginecore6-bin fonts-liberation2 libqt6webenginewidgets6 libqt6core6; do
    grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "Depends lacks $need"
done
# On a Wayland desktop the program runs natively with Qt's Wayland platform.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
grep -Eq "(^|, )qt6-wayland( |,|$)" <<<"$recommends" || fail "Recommends lacks qt6-wayland"
grep -Eq "(^|, )qt6-translations-l10n( |,|$)" <<<"$recommends" || fail "Recommends lacks qt6-translations-l10n"

: >"$mark"
apt-get install "${apt_opts[@]}" --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install"; }
[ -x /opt/scrivet/scrivet ] || fail "/opt/scrivet/scrivet is not installed"
[ "$(readlink -f "$(command -v scrivet)")" = /opt/scrivet/scrivet ] || fail "scrivet on the PATH is not /opt/scrivet/scrivet"
for f in /usr/share/applications/org.scrivet.Scrivet.desktop \
         /usr/share/metainfo/org.scrivet.Scrivet.metainfo.xml \
         /usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/org.scrivet.Scrivet.png; do
    [ -f "$f" ] || fail "$f is not installed"
done

# As a user would start it: as root the program turns the web engine's sandbox off itself.
unset QTWEBENGINE_DISABLE_SANDBOX QTWEBENGINE_CHROMIUM_FLAGS
start=$(date +%s%N)
(cd / && exec scrivet) >"$work/scrivet.log" 2>&1 &
app_pid=$!

# The suite's other tests show windows of the same title on this display: only the one
# that belongs to the installed program counts.
own_window() {
    local w
    for w in $(xwininfo -root -tree | awk -v t="\"$title\":" 'index($0, t) { print $1 }'); do
        xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $app_pid\$" || continue
        xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' && { echo "$w"; return; }
    done
    return 0
}
window=
for _ in $(seq 600); do  # up to 60 s on a loaded machine
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/scrivet.log"; fail "scrivet ended before showing its window"; }
    window=$(own_window)
    [ -z "$window" ] || break
    sleep 0.1
done
[ -n "$window" ] || { cat "$work/scrivet.log"; fail "no window titled \"$title\" appeared"; }
echo "window $window shown after $(( ($(date +%s%N) - start) / 1000000 )) ms"
grep -q "the web engine's sandbox is off" "$work/scrivet.log" ||
    { cat "$work/scrivet.log"; fail "as root the program did not say that the sandbox is off"; }
xwininfo -id "$window" | grep -E 'Width|Height'
xprop -id "$window" WM_CLASS _NET_WM_PID

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

apt-get purge "${apt_opts[@]}" scrivet >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge"; }
! dpkg-query -W -f='${Status}' scrivet 2>/dev/null | grep -q 'ok installed' || fail "scrivet is still installed"
[ ! -e /opt/scrivet ] || fail "/opt/scrivet is left behind: $(ls -A /opt/scrivet)"
if [ -e /usr/bin/scrivet ] || [ -L /usr/bin/scrivet ]; then fail "/usr/bin/scrivet is left behind"; fi
[ ! -e /usr/share/applications/org.scrivet.Scrivet.desktop ] || fail "the desktop entry is left behind"
echo "package round trip ok"
