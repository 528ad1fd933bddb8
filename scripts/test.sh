#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a normal build, where the core
# test programs also run under valgrind's memcheck, and in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer. Last, a clang build replays the fuzz targets' seeds and fuzzes each
# target for a short, bounded time (scripts/fuzz.sh runs them longer).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOVRIK_MEMCHECK=ON
# Fontconfig and Qt keep a few process-lifetime caches that LeakSanitizer reports as leaks; they are
# not ours, and the leak check stays on for everything else.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DDOVRIK_SANITIZE=ON -DDOVRIK_BUILD_BENCHMARKS=OFF
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DDOVRIK_FUZZ=ON -DDOVRIK_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz -j "$jobs" --target dovrik_fuzz_targets
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$jobs"
echo "All tests passed in the normal and the sanitizer build, and every fuzz target ran clean."
