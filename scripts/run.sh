#!/usr/bin/env bash
# Installs what is missing of what building, running, installing and packaging Dovrik need
# (install-deps.sh run: no test tools), builds Dovrik and starts it. Its settings file, dovrik.ini, is kept
# beside the executable in build/. The whole build, not the programs alone, so that an install or a
# package of build/ finds every file it copies.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DDOVRIK_BUILD_BENCHMARKS=OFF
cmake --build build

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: run it under a virtual one, e.g. xvfb-run -a build/dovrik" >&2
    exit 1
fi
exec build/dovrik
