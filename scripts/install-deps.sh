#!/usr/bin/env bash
# Installs on Debian 12 what one of the scripts needs, skipping what is present:
#   run   what scripts/run.sh needs: building everything that a build without the tests and the
#         benchmarks builds (the programs, the icon files, the manual pages, the copyright file,
#         the changelog, the translations), running the programs (their fonts, Qt's translations,
#         a virtual display for a machine without one), and installing the build or packaging it
#         with `cpack -G DEB`;
#   test  all of that and what the test suite adds (scripts/test.sh, scripts/fuzz.sh): GoogleTest,
#         Google Benchmark, clang with its tools and runtimes, valgrind, the checkers of the desktop
#         entry, the metainfo, the manual pages and the package, man and groff to read the pages as
#         users do, and the C library's Japanese messages with a ja_JP.UTF-8 locale to show them.
# Installs through sudo when not root. Without either it names what is missing and how to install
# it, and exits with 1.
#
# Usage: install-deps.sh run|test
set -euo pipefail

run_packages=(
    # The build: the compiler, Qt's base, its Linguist tools for the translations and its SVG module
    # for the icon tool, giflib for the wiggle animation, zlib for the PNG files.
    cmake ninja-build g++
    qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-svg-dev libgif-dev zlib1g-dev
    # dpkg-shlibdeps, which finds the package's library dependencies for `cpack -G DEB`.
    dpkg-dev
    # The faces the Windows fonts map to and the toolkit's fallback, which the icon tool draws with
    # too; Qt's own dialogs in Japanese.
    fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core
    qt6-translations-l10n
    # xvfb-run, the virtual display of a machine without one.
    xvfb xauth
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    # libpng reads back the PNG files as other programs read them; exiftool and Pillow the MPO files.
    libpng-dev libimage-exiftool-perl python3-pil
    # The serif, mathematical and slanted DejaVu faces that the font tests ask for by name.
    fonts-dejavu-extra
    # The fuzzing build, the sanitizers' clang runtime and the naming check.
    clang clang-tidy libclang-rt-14-dev
    valgrind
    desktop-file-utils appstream mandoc lintian devscripts
    man-db groff-base
    locales libc-l10n
)
# The Japanese locale the tests read in: man's pages as a Japanese user sees them, the C library's
# error texts.
test_locale=ja_JP.UTF-8

case ${1:-} in
    run) packages=("${run_packages[@]}") locale_wanted= ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") locale_wanted=$test_locale ;;
    *) echo "Usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
# locale -a spells the UTF-8 locales' codeset "utf8".
locale_missing=
if [ -n "$locale_wanted" ] && ! locale -a 2>/dev/null | grep -qixF "${locale_wanted%.UTF-8}.utf8"; then
    locale_missing=$locale_wanted
fi
[ ${#missing[@]} -eq 0 ] && [ -z "$locale_missing" ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo > /dev/null; then
        as_root=(sudo)
    else
        {
            echo "$0: not root, and no sudo to become root. Have these run as root:"
            [ ${#missing[@]} -eq 0 ] || echo "    apt-get install --no-install-recommends ${missing[*]}"
            [ -z "$locale_missing" ] || echo "    localedef -i ${locale_missing%.*} -f UTF-8 $locale_missing"
            echo "or run \"$0 $1\" as root; then start again."
        } >&2
        exit 1
    fi
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ -n "$locale_missing" ]; then
    echo "Generating the locale $locale_missing"
    # Listed in locale.gen too, so that locale-gen, which the locales package runs on an upgrade
    # and which rebuilds every locale from that list alone, keeps it.
    if ! grep -qxF "$locale_missing UTF-8" /etc/locale.gen 2>/dev/null; then
        echo "$locale_missing UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen > /dev/null
    fi
    "${as_root[@]}" localedef -i "${locale_missing%.*}" -f UTF-8 "$locale_missing"
fi
