#!/usr/bin/env bash
# Fuzzes every libFuzzer target for the given number of seconds each (default 300), one after the
# other, in the clang build directory build-fuzz. What a run finds that is new is kept in
# build-fuzz/tests/fuzz/corpus/<target> and picked up by the next run; a failing input is saved as
# build-fuzz/tests/fuzz/<target>-crash-<hash> and stops the script.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}

scripts/install-deps.sh test
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DDOVRIK_FUZZ=ON -DDOVRIK_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target dovrik_fuzz_targets

out=build-fuzz/tests/fuzz
for target in color_text_fuzz profile_file_fuzz load_settings_fuzz layout_lines_fuzz paint_stereo_pair_fuzz \
    frame_geometry_fuzz png_palette_fuzz png_stream_fuzz wiggle_gif_fuzz render_command_fuzz; do
    mkdir -p "$out/corpus/$target"
    log="$out/$target.log"
    echo "== $target: $seconds s (log: $log)"
    if ! "$out/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$out/$target-" "$out/corpus/$target" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
        tail -n 30 "$log"
        echo "$target failed; the input is in $out/$target-*" >&2
        exit 1
    fi
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$log"
done
