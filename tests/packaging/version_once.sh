#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The project's version stands in the README where a person reads it (the package's file
# name), and nowhere else in the tree but the top CMakeLists.txt, from which the rest is
# made.
# Usage: version_once.sh <version> <source folder>
set -euo pipefail
version=$1
source=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

grep -qF "scrivet_${version}_amd64.deb" "$source/README.md" ||
    fail "README.md does not name the package scrivet_${version}_amd64.deb"
written=$(grep -rlF --exclude-dir=build --exclude-dir='build-*' --exclude-dir=.git \
          -e "$version" "$source" | sed "s|^$source/||" | grep -vx 'CMakeLists.txt\|README.md' || true)
[ -z "$written" ] || fail "the version is written out in: $written"
echo "version $version written once"
