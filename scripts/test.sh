#!/usr/bin/env bash
# Installs what is missing (install-deps.sh test: what run.sh installs and the tests' tools), then
# builds and runs every test twice: in a normal build, where the core test programs also run under
# valgrind's memcheck and clang-tidy checks every source, and in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Then the tests of the plain C++ code that runs on
# several threads run in a ThreadSanitizer build. Last, a clang build replays the fuzz targets'
# seeds and fuzzes each target for a short, bounded time (scripts/fuzz.sh runs them longer).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOVRIK_MEMCHECK=ON
# The checks of .clang-tidy over every source and header of ours in that build; run-clang-tidy
# exits with success on findings, so any warning or error it prints fails the run.
ours="^$PWD/(app|bench|common|formats|messages|model|render|settings|surface|tests|tools|ui|uxtheme|views)/"
run-clang-tidy -p build-test -quiet -j "$jobs" -header-filter="$ours" "$ours" > build-test/clang-tidy.log 2>&1 || true
# It colours its output whatever it is written to.
if sed 's/\x1b\[[0-9;]*m//g' build-test/clang-tidy.log | grep -E ": (warning|error):"; then
    echo "clang-tidy: see the findings above (build-test/clang-tidy.log)" >&2
    exit 1
fi
# Fontconfig and Qt keep a few process-lifetime caches that LeakSanitizer reports as leaks; they are
# not ours, and the leak check stays on for everything else.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DDOVRIK_SANITIZE=ON -DDOVRIK_BUILD_BENCHMARKS=OFF
# The code that runs on several threads (the tests labelled "threads": the ordered work, the memory
# budget, the safe writer and the views painted in bands), under ThreadSanitizer, which cannot share
# a build with AddressSanitizer.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOVRIK_SANITIZE_THREADS=ON \
    -DDOVRIK_BUILD_BENCHMARKS=OFF
cmake --build build-tsan -j "$jobs" --target dovrik_thread_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir build-tsan -L threads --output-on-failure -j "$jobs"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DDOVRIK_FUZZ=ON -DDOVRIK_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz -j "$jobs" --target dovrik_fuzz_targets
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$jobs"
echo "All tests passed in the normal and the sanitizer builds, and every fuzz target ran clean."
