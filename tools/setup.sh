#!/usr/bin/env bash
# Sets Scrivet up on Debian 12: installs the missing packages, builds into build/,
# then either starts the program ("run", the default) or runs the whole test suite
# under a virtual X server ("test"). The test mode then builds the same sources with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs the suite
# again there (SCRIVET_SANITIZE_STAGE=0 leaves that out), and runs the report fuzzer for a
# while from a clang build of its own in build-fuzz/ (SCRIVET_FUZZ_STAGE=0 leaves it out).
set -euo pipefail
mode=${1:-run}
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev libqt6opengl6-dev qt6-webengine-dev libqt6webenginecore6-bin qt6-pdf-dev
          libgl-dev libxkbcommon-dev libxcb1-dev fonts-liberation2)
if [ "$mode" = test ]; then
    # dpkg-dev's shlibdeps needs `file` for the .deb but does not pull it in.
    packages+=(xvfb xauth x11-utils poppler-utils clang libclang-rt-14-dev
               desktop-file-utils appstream dpkg-dev file)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null ||
            { echo "$0: not root and no sudo: install as root: ${missing[*]}" >&2; exit 1; }
        sudo=sudo
    fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The tests, xvfb-run and the browser all make their files there.
tmp=${TMPDIR:-/tmp}
[ -d "$tmp" ] && [ -w "$tmp" ] || { echo "$0: $tmp is not a writable folder (TMPDIR)" >&2; exit 1; }

build=${SCRIVET_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${SCRIVET_CMAKE_ARGS:-}
cmake --build "$build" -j"$(nproc)"

case "$mode" in
run)
    exec "$build/scrivet"
    ;;
test)
    # The browser's sandbox refuses to run as root; tests only, never the program.
    [ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
    cd "$build"
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
        ctest --output-on-failure --no-tests=error -j"$(nproc)" ${SCRIVET_CTEST_ARGS:-}
    cd - >/dev/null

    if [ "${SCRIVET_FUZZ_STAGE:-1}" != 0 ]; then
        # Only the fuzzer and the report code it calls are built in that tree.
        fuzz=${SCRIVET_FUZZ_BUILD_DIR:-build-fuzz}
        cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_COMPILER=clang++ -DSCRIVET_FUZZ=ON ${SCRIVET_CMAKE_ARGS:-}
        cmake --build "$fuzz" -j"$(nproc)" --target fuzz_report
        (cd "$fuzz" && ctest --output-on-failure --no-tests=error -R '^fuzz_')
    fi

    [ "${SCRIVET_SANITIZE_STAGE:-1}" != 0 ] || exit 0
    # The sanitizer settings and suppressions come with each test (tests/sanitizer/).
    # Left out there: the packaging tests, which install the .deb system-wide and check
    # files rather than memory.
    asan=${SCRIVET_ASAN_BUILD_DIR:-build-asan}
    cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCRIVET_SANITIZE=ON \
        ${SCRIVET_CMAKE_ARGS:-}
    cmake --build "$asan" -j"$(nproc)"
    cd "$asan"
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
        ctest --output-on-failure --no-tests=error -j"$(nproc)" -E '^packaging_' \
        ${SCRIVET_CTEST_ARGS:-}
    ;;
*)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
