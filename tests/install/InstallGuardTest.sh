#!/usr/bin/env bash
# An install, or a package, from a build folder in which only some targets were built (the programs
# and their library, as a build of single targets leaves it) stops before it copies anything, names
# what is missing and tells how to build it, instead of leaving half an installed tree.
#
# Usage: InstallGuardTest.sh SOURCE_DIR BUILD_DIR GENERATOR BUILT_FILE...
# The built files are copied from BUILD_DIR into a build folder of their own, configured afresh.
set -euo pipefail

source=$1 build=$2 generator=$3
shift 3
work=$(mktemp -d /tmp/dovrik-install-guard-XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

partial="$work/build"
# CPack first builds a Makefile project's preinstall target, which depends on every target unless
# told otherwise, and would leave nothing missing; the partial build is one that nothing completes.
cmake -S "$source" -B "$partial" -G "$generator" -DBUILD_TESTING=OFF -DDOVRIK_BUILD_BENCHMARKS=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    > "$work/configure.log" || { cat "$work/configure.log" >&2; fail "the configuration failed"; }
for file in "$@"; do
    mkdir -p "$(dirname "$partial/${file#"$build"/}")"
    cp -p "$file" "$partial/${file#"$build"/}"
done

# Runs a command on the partial build, which must fail, name a file that was never built and give
# the build command, and leave no file below the prefix in its staging folder.
stops_before_copying() {
    local what=$1 staging=$2
    shift 2
    local status=0
    "$@" > "$work/output" 2>&1 || status=$?
    [ "$status" -ne 0 ] || { cat "$work/output" >&2; fail "$what succeeded without the manual pages"; }
    grep -q "docs/man/dovrik.1.gz" "$work/output" || { cat "$work/output" >&2; fail "$what did not name a missing file"; }
    grep -qF "cmake --build $partial" "$work/output" || { cat "$work/output" >&2; fail "$what did not tell to build"; }
    local copied
    copied=$(find "$staging" -path '*/usr/*' -not -type d)
    [ -z "$copied" ] || fail "$what copied files before it stopped: $copied"
}

mkdir "$work/stage" "$work/package"

stops_before_copying "cmake --install" "$work/stage" \
    env DESTDIR="$work/stage" cmake --install "$partial" --prefix /usr
stops_before_copying "cpack" "$work/package" cpack --config "$partial/CPackConfig.cmake" -B "$work/package"
[ -z "$(find "$work/package" -name '*.deb')" ] || fail "cpack wrote a package"

echo "An install and a package of a partial build stop before copying anything."
