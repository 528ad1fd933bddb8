#!/usr/bin/env bash
# Builds the Debian package of a build folder into a folder of its own and holds it to lintian: any
# error or warning fails, and so does any note on what stripping should have taken and, of an
# optimised build, any note on hardening. Of an optimised build, the packaged programs and library
# are also held to hardening-check, where Debian's devscripts are installed.
#
# Usage: PackageLintTest.sh BUILD_DIR LINTIAN hardened|plain
set -euo pipefail

build=$(realpath "$1") lintian=$2 hardening=$3
work=$(mktemp -d /tmp/dovrik-package-XXXXXX)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; echo "FAILED: cpack could not build the package" >&2; exit 1; }
packages=("$work"/*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "FAILED: no package was written" >&2; exit 1; }
package=$(basename "${packages[0]}")

status=0
"$lintian" --display-info --fail-on error,warning "${packages[0]}" > "$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' "$work/lintian.log"; then
    echo "FAILED: lintian found errors or warnings in $package" >&2
    exit 1
fi
# Only optimised builds are hardened (cmake/Hardening.cmake); lintian notes that the others are not.
notes='binary-has-unneeded-section|unstripped-' checked=stripping
[ "$hardening" = hardened ] && notes="hardening-|$notes" checked="hardening or stripping"
if grep -E "^I: [^ ]+: ($notes)" "$work/lintian.log" >&2; then
    echo "FAILED: lintian finds $checked missing in $package" >&2
    exit 1
fi
echo "lintian finds no error, no warning and nothing on $checked in $package."

[ "$hardening" = hardened ] || exit 0
if ! command -v hardening-check > /dev/null; then
    echo "hardening-check (Debian's devscripts) is not installed; the binaries' hardening was not checked."
    exit 0
fi
dpkg-deb -x "${packages[0]}" "$work/root"
mapfile -t binaries < <(find "$work/root" -type f \( -path '*/bin/*' -o -name '*.so' \) | sort)
[ ${#binaries[@]} -eq 3 ] || { echo "FAILED: expected two programs and a library, found: ${binaries[*]}" >&2; exit 1; }
# Control-flow protection cannot be had with Debian 12's C start-up files (cmake/Hardening.cmake).
# dovrik-render makes no call that fortify turns into a checked one (the package's lintian
# overrides say why), so hardening-check cannot see its fortified build; every other check holds.
status=0
for binary in "${binaries[@]}"; do
    options=(--nocfprotection)
    [ "$(basename "$binary")" = dovrik-render ] && options+=(--nofortify)
    hardening-check "${options[@]}" "$binary" || status=1
done
if [ "$status" -ne 0 ]; then
    echo "FAILED: hardening-check finds protection missing in the binaries of $package" >&2
    exit 1
fi
echo "hardening-check finds PIE, stack protection, fortify, RELRO and immediate binding in the ${#binaries[@]} binaries of $package."
