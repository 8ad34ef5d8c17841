#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tries the set-up as a new user would: in a throw-away minimal Debian 12 root
# (debootstrap --variant=minbase bookworm, plus git and ca-certificates), from a fresh
# clone of this repository's checked-out commit, runs each given command in turn and
# prints how long each took. Needs root and debootstrap; the Debian mirror must be
# reachable. The default command is the README's test command.
#
#   sudo tools/minimal-root-check.sh ['tools/setup.sh test' 'CI=true bash .ci/run' ...]
#
# SCRIVET_PRISTINE_TAR (default /var/tmp/scrivet-root/pristine.tar) keeps the fresh root
# between checks (made when missing, never run in); SCRIVET_RUN_ROOT (default
# /var/tmp/scrivet-root/run) is the copy the commands run in, left for a look afterwards
# and replaced at the next check. `taskset -c 0,1 tools/minimal-root-check.sh` tries a
# 2-core machine.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
tar=${SCRIVET_PRISTINE_TAR:-/var/tmp/scrivet-root/pristine.tar}
root=${SCRIVET_RUN_ROOT:-/var/tmp/scrivet-root/run}
[ $# -gt 0 ] || set -- 'tools/setup.sh test'
[ "$(id -u)" -eq 0 ] || { echo "$0: run as root (chroot, mount)" >&2; exit 1; }
mounts=(proc sys dev dev/pts dev/shm)  # pseudo-terminals for the serial tests, shm for the browser

unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        ! mountpoint -q "$root/${mounts[i]}" || umount "$root/${mounts[i]}" || umount -l "$root/${mounts[i]}"
    done
}

if [ ! -f "$tar" ]; then
    mkdir -p "${tar%/*}"
    fresh=$(mktemp -d "${tar%/*}/pristine.XXXXXX")
    chmod 755 "$fresh"  # the root's "/", which mktemp makes private
    debootstrap --variant=minbase bookworm "$fresh"
    cp /etc/resolv.conf "$fresh/etc/resolv.conf"
    chroot "$fresh" apt-get update
    DEBIAN_FRONTEND=noninteractive chroot "$fresh" apt-get install -y --no-install-recommends git ca-certificates
    chroot "$fresh" apt-get clean
    tar -C "$fresh" --numeric-owner -cpf "$tar.new" . && mv "$tar.new" "$tar"
    rm -rf --one-file-system "$fresh"
fi

[ ! -e "$root" ] || { unmount_all; rm -rf --one-file-system "$root"; }
mkdir -p "$root"
tar -C "$root" --numeric-owner -xpf "$tar"
# A root's "/" is open to all; a tar made from a private folder would make it 0700.
chmod 755 "$root"
trap unmount_all EXIT
for m in "${mounts[@]}"; do mount --bind "/$m" "$root/$m"; done
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The root shares the host's network namespace and so its abstract X sockets: an Xvfb of
# the host on :99 would make `xvfb-run -a` in the root fail on the same number. Lock
# files for :99..:199 send it to :200.
for n in $(seq 99 199); do echo 0 >"$root/tmp/.X$n-lock"; done

# The checked-out commit goes in as a bundle and is cloned fresh there.
git -C "$src" bundle create "$root/tmp/scrivet.bundle" HEAD
chroot "$root" git -c advice.detachedHead=false clone -q /tmp/scrivet.bundle /root/scrivet
echo "minimal root: $(chroot "$root" git -C /root/scrivet log -1 --format='%h %s')"

status=0
for command in "$@"; do
    start=$(date +%s)
    rc=0
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/scrivet && $command" || rc=$?
    echo "minimal root: '$command' exited $rc after $(( $(date +%s) - start )) s"
    [ $rc -eq 0 ] || { status=$rc; break; }
done
exit $status
