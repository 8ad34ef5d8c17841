#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets Scrivet up on Debian 12: installs the missing packages, builds into build/,
# then either starts the program ("run", the default) or runs the whole test suite
# under a virtual X server ("test"). The test mode then builds the same sources with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs the suite
# again there (SCRIVET_SANITIZE_STAGE=0 leaves that out), and runs the report fuzzer for a
# while from a clang build of its own in build-fuzz/ (SCRIVET_FUZZ_STAGE=0 leaves it out),
# and runs the capture tests, whose writer has a thread of its own, under ThreadSanitizer
# in build-tsan/ (SCRIVET_TSAN_STAGE=0 leaves that out). The four trees are the presets
# default, sanitizers, tsan and fuzz of CMakePresets.json.
#
# With CI set (CI=true, as the CI sets it), the test mode also fails on any compiler
# warning (the flags of the top CMakeLists.txt), on any difference from clang-format-14 in
# the tracked C++ files, and on any finding of shellcheck or clang-tidy-14 (.clang-tidy);
# without it, a newer compiler's new warnings stay warnings and the rest is only listed.
set -euo pipefail
mode=${1:-run}
cd "$(dirname "$0")/.."

ci=false
case "${CI:-}" in '' | false | 0) ;; *) ci=true ;; esac

packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev libqt6opengl6-dev qt6-webengine-dev libqt6webenginecore6-bin qt6-pdf-dev
          libgl-dev libxkbcommon-dev libxcb1-dev fonts-liberation2
          qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n)
# qt6-tools-dev and qt6-l10n-tools: lupdate and lrelease, which build the translations into
# the program; qt6-translations-l10n: Qt's own, for its dialogs.
if [ "$mode" = test ]; then
    # dpkg-dev's shlibdeps needs `file` for the .deb but does not pull it in; gdb prints
    # the stacks of a test that hangs. The accessibility test reads the window over AT-SPI
    # (pyatspi) on a session bus of its own (dbus-run-session, gdbus).
    packages+=(xvfb xauth x11-utils poppler-utils clang libclang-rt-14-dev
               desktop-file-utils appstream dpkg-dev file clang-format-14 gdb lintian
               shellcheck clang-tidy-14 python3-pyatspi at-spi2-core dbus-daemon libglib2.0-bin)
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
if [ ! -d "$tmp" ] || [ ! -w "$tmp" ]; then
    echo "$0: $tmp is not a writable folder (TMPDIR)" >&2
    exit 1
fi

if [ "$mode" = test ]; then
    # The C++ files as clang-format-14 (the repository's .clang-format) writes them.
    tracked=()
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -d '' tracked < <(git ls-files -z -- '*.cpp' '*.h')
    fi
    [ ${#tracked[@]} -gt 0 ] || [ "$ci" = false ] ||
        { echo "$0: not a git checkout: cannot check the format" >&2; exit 1; }
    unformatted=()
    for file in "${tracked[@]}"; do
        clang-format-14 --dry-run --Werror "$file" 2>/dev/null || unformatted+=("$file")
    done
    if [ ${#unformatted[@]} -gt 0 ]; then
        echo "$0: not as clang-format-14 writes them (clang-format-14 -i to mend):" >&2
        printf '    %s\n' "${unformatted[@]}" >&2
        [ "$ci" = false ] || exit 1
    fi
fi

# Under CI a compiler warning fails the build; set every time, so that a tree once
# configured under CI does not keep it.
werror=OFF
[ "$ci" = false ] || werror=ON
# SCRIVET_CMAKE_ARGS and SCRIVET_CTEST_ARGS are lists of words (no quoting inside).
read -r -a cmake_args <<<"${SCRIVET_CMAKE_ARGS:-}"
read -r -a ctest_args <<<"${SCRIVET_CTEST_ARGS:-}"
configure() { cmake --preset "$1" -DCMAKE_COMPILE_WARNING_AS_ERROR=$werror "${cmake_args[@]}"; }

configure default
cmake --build --preset default -j"$(nproc)"

if [ "$mode" = test ]; then
    # The shell scripts as shellcheck reads them, and the program's own C++ files (not the
    # tests' or benchmarks') as clang-tidy-14 checks them with the repository's
    # .clang-tidy, in parallel: it needs the build's compile_commands.json and generated
    # files. Under CI a finding fails, as a format difference does.
    lint_failed=false
    if [ ${#tracked[@]} -gt 0 ]; then
        mapfile -d '' scripts < <(git ls-files -z -- '*.sh')
        shellcheck -x "${scripts[@]}" || lint_failed=true
    fi
    # The build's GCC-only warning options are unknown to clang.
    run-clang-tidy-14 -p build -j"$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option \
        "$PWD/(app|capture|print|printouts|report|serial|view)/[^/]*\.cpp\$" || lint_failed=true
    if [ "$lint_failed" = true ]; then
        echo "$0: shellcheck or clang-tidy found something (listed above)" >&2
        [ "$ci" = false ] || exit 1
    fi
fi

# The tests mostly wait for the browser, the ptys and their timers: on a small machine
# four at a time still leave it idle part of the time and take a third less time than
# one per core.
test_jobs=$(nproc)
[ "$test_jobs" -ge 4 ] || test_jobs=4

case "$mode" in
run)
    exec build/scrivet
    ;;
test)
    # The browser's sandbox refuses to run as root. The program turns it off itself then;
    # the tests make views of their own, so the suite turns it off for them.
    [ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
        ctest --preset default -j"$test_jobs" "${ctest_args[@]}"

    if [ "${SCRIVET_FUZZ_STAGE:-1}" != 0 ]; then
        # Only the fuzzer and the report code it calls are built in that tree.
        configure fuzz
        cmake --build --preset fuzz -j"$(nproc)"
        ctest --preset fuzz
    fi

    if [ "${SCRIVET_TSAN_STAGE:-1}" != 0 ]; then
        # Only the capture tests and the libraries they link are built in that tree.
        configure tsan
        cmake --build --preset tsan -j"$(nproc)"
        xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" ctest --preset tsan -j"$test_jobs"
    fi

    [ "${SCRIVET_SANITIZE_STAGE:-1}" != 0 ] || exit 0
    # The sanitizer settings and suppressions come with each test (tests/sanitizer/).
    # Left out there: the packaging tests, which install the .deb system-wide and check
    # files rather than memory.
    configure sanitizers
    cmake --build --preset sanitizers -j"$(nproc)"
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
        ctest --preset sanitizers -j"$test_jobs" "${ctest_args[@]}"
    ;;
*)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
