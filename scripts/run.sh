#!/usr/bin/env bash
# Installs what is missing, builds Dovrik and renders an example stereo pair.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVRIK_BUILD_TESTS=OFF -DDOVRIK_BUILD_BENCHMARKS=OFF
cmake --build build --target dovrik-render

output="$PWD/build/example.bmp"
build/tools/dovrik-render \
    --text $'立体に#浮かぶ#文字\nDovrik #floats# text' \
    --set WordWrap=200 --set RefPattern=1 \
    --output "$output"
echo "Rendered an example stereo pair: $output"
