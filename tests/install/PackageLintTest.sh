#!/usr/bin/env bash
# Builds the Debian package of a build folder into a folder of its own and holds it to lintian:
# any error or warning fails (lintian's notes for information do not).
#
# Usage: PackageLintTest.sh BUILD_DIR LINTIAN
set -euo pipefail

build=$(realpath "$1") lintian=$2
work=$(mktemp -d /tmp/dovrik-package-XXXXXX)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; echo "FAILED: cpack could not build the package" >&2; exit 1; }
packages=("$work"/*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "FAILED: no package was written" >&2; exit 1; }

status=0
"$lintian" --fail-on error,warning "${packages[0]}" > "$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' "$work/lintian.log"; then
    echo "FAILED: lintian found errors or warnings in $(basename "${packages[0]}")" >&2
    exit 1
fi
echo "lintian finds no error and no warning in $(basename "${packages[0]}")."
