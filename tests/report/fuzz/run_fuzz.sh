#!/bin/sh
# Builds the report fuzzer with clang and runs it for a while.
# Usage: run_fuzz.sh <source dir> <work dir> <seconds>
# Exit 77 (skipped) when clang++ or its fuzzer runtime is missing; under CI that fails.
set -eu
src=$1
work=$2
seconds=$3
here=$src/tests/report/fuzz
. "$src/tests/common/skip.sh"

if ! command -v clang++ >/dev/null 2>&1; then
    skip "clang++ not found: no fuzzing"
fi
if ! command -v pkg-config >/dev/null 2>&1 || ! pkg-config --exists Qt6Core; then
    skip "pkg-config cannot find Qt6Core: no fuzzing"
fi

mkdir -p "$work/corpus"
binary=$work/fuzz_report
sources="$here/fuzz_report.cpp $src/report/Transcode.cpp $src/report/ReportDocument.cpp"
stale=0
[ -x "$binary" ] || stale=1
for f in $sources $src/report/Transcode.h $src/report/ReportDocument.h \
         $src/tests/report/PrintoutFixture.h "$0"; do
    [ "$f" -nt "$binary" ] && stale=1
done
if [ $stale = 1 ]; then
    # shellcheck disable=SC2046,SC2086
    if ! clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
            -fno-sanitize-recover=undefined -DQT_NO_KEYWORDS -DQT_NO_CAST_FROM_ASCII \
            -I"$src/report" -I"$src/tests/report" $(pkg-config --cflags Qt6Core) \
            $sources $(pkg-config --libs Qt6Core) -o "$binary.new" 2>"$work/build.log"; then
        if grep -q -e 'libclang_rt.fuzzer' -e 'cannot find -l' "$work/build.log"; then
            cat "$work/build.log"
            skip "fuzzer runtime missing: no fuzzing"
        fi
        cat "$work/build.log"
        exit 1
    fi
    mv "$binary.new" "$binary"
fi

cd "$work"
exec "$binary" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
    corpus "$here/seeds"
