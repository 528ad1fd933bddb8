#!/usr/bin/env bash
# Installs a build into a staging folder and runs the installed programs as an unprivileged user with
# a fresh home, the way a user of an installed copy meets them: the settings go to the configuration
# folder, a first file there starts as a copy of the one beside the program, nothing is reported at
# start or at close, and the next start reads what the last one wrote. An installed copy never
# writes beside itself, also when it could: run by root, or installed into a prefix of the user's. A
# portable copy in a folder of the user's keeps its file beside itself, and the installed renderer
# draws the same bytes as the build's.
#
# Usage: InstallTest.sh BUILD_DIR. Needs root, to become "nobody"; exits 77 (skipped) otherwise.
set -euo pipefail

build=$(realpath "$1")
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root to run the programs as nobody"; exit 77; }

stage=$(mktemp -d /tmp/dovrik-install-XXXXXX)
pid=
trap '[ -z "$pid" ] || kill -KILL "$pid" 2> /dev/null; rm -rf "$stage"' EXIT
chmod 755 "$stage"
DESTDIR="$stage/root" cmake --install "$build" --prefix /usr > /dev/null
bindir="$stage/root/usr/bin"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Becomes the program, run as nobody (or as root, when run_as_root is set) with nothing of our
# environment but a home, the offscreen platform and, when set, XDG_CONFIG_DIRS and XDG_CONFIG_HOME;
# called in a subshell, whose process id it keeps.
run_as_root=
exec_as_user() {
    local user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    [ -z "$run_as_root" ] || user=()
    exec "${user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
        ${XDG_CONFIG_DIRS:+XDG_CONFIG_DIRS="$XDG_CONFIG_DIRS"} \
        ${XDG_CONFIG_HOME:+XDG_CONFIG_HOME="$XDG_CONFIG_HOME"} "$@"
}

fresh_home() {
    home="$stage/home-$1"
    mkdir -p "$home"
    [ -n "$run_as_root" ] || chown 65534:65534 "$home"
}

# Whether the process has mapped the visual-styles library, from the installed library folder or,
# for a portable copy, from beside itself. The program loads it only once its signal handlers are
# in place.
theme_library_mapped() {
    grep -q "$stage/.*/libdovrik_uxtheme.so" "/proc/$1/maps" 2> /dev/null
}

# Starts the program and waits until it has loaded its visual-styles library and the settings file
# exists, where the program is expected to keep it; lets a test look at the running process, then
# ends it as a session does (SIGTERM) and checks that it closed cleanly and reported nothing.
run_until_settings() {
    local program=$1 settings=$2 look=${3:-true}
    (exec_as_user "$program" 2> "$stage/stderr") &
    pid=$!
    for _ in $(seq 200); do
        theme_library_mapped "$pid" && [ -f "$settings" ] && break
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.1
    done
    theme_library_mapped "$pid" || { cat "$stage/stderr" >&2; fail "$program did not load its visual-styles library"; }
    [ -f "$settings" ] || { cat "$stage/stderr" >&2; fail "no settings file at $settings"; }
    "$look" "$pid"
    kill -TERM "$pid"
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || { cat "$stage/stderr" >&2; fail "$program ended with $status"; }
    if grep -q '^dovrik: ' "$stage/stderr"; then
        cat "$stage/stderr" >&2
        fail "$program showed an error box"
    fi
}

theme_library_installed() {
    grep -q "$stage/root/usr/lib/.*dovrik/libdovrik_uxtheme.so" "/proc/$1/maps" ||
        fail "the installed program did not load its visual-styles library from the library folder"
}

# 1. An installed copy keeps its settings in ~/.config/dovrik, and the next start reads them.
fresh_home first
settings="$home/.config/dovrik/dovrik.ini"
run_until_settings "$bindir/dovrik" "$settings" theme_library_installed
[ ! -e "$bindir/dovrik.ini" ] || fail "the installed program wrote beside itself"
grep -q $'^WordWrap=140\r$' "$settings" || fail "the first start did not write the start values"
sed -i 's/^WordWrap=140\r$/WordWrap=300\r/' "$settings"
run_until_settings "$bindir/dovrik" "$settings"
grep -q $'^WordWrap=300\r$' "$settings" || fail "the second start did not read what the first wrote"

# 2. A first file starts as a byte-for-byte copy of the one beside the program: a code page 932 face
#    name, CR LF line ends and a section of another program survive the start and the close.
printf '[Settings]\r\nFontName=\x82\x6c\x82\x72 \x96\xbe\x92\xa9\r\nWordWrap=222\r\n[Other]\r\nKey=Value\r\n' \
    > "$bindir/dovrik.ini"
fresh_home seeded
settings="$home/.config/dovrik/dovrik.ini"
copied_as_is() { cmp -s "$bindir/dovrik.ini" "$settings" || fail "the first file is not a copy of the seed"; }
run_until_settings "$bindir/dovrik" "$settings" copied_as_is
for kept in $'FontName=\x82\x6c\x82\x72 \x96\xbe\x92\xa9\r' $'WordWrap=222\r' $'[Other]\r' $'Key=Value\r'; do
    grep -qaF -- "$kept" "$settings" || fail "the close lost '$kept'"
done
rm "$bindir/dovrik.ini"

# 3. Without a file beside the program, the seed comes from XDG_CONFIG_DIRS.
mkdir -p "$stage/xdg/dovrik"
printf '[Settings]\r\nWordWrap=333\r\n' > "$stage/xdg/dovrik/dovrik.ini"
fresh_home system
settings="$home/.config/dovrik/dovrik.ini"
XDG_CONFIG_DIRS="$stage/missing:$stage/xdg" run_until_settings "$bindir/dovrik" "$settings"
grep -q $'^WordWrap=333\r$' "$settings" || fail "the system-wide seed was not used"

# 4. A portable copy in a folder of the user's writes beside itself, and not into ~/.config.
fresh_home portable
mkdir "$stage/portable"
cp "$bindir/dovrik" "$(find "$stage/root" -name libdovrik_uxtheme.so)" "$stage/portable/"
chown -R 65534:65534 "$stage/portable"
run_until_settings "$stage/portable/dovrik" "$stage/portable/dovrik.ini"
[ ! -e "$home/.config/dovrik" ] || fail "the portable copy wrote into the configuration folder"

# 5. Root may write the programs' folder, but an installed copy run by root keeps its settings in
#    root's configuration folder all the same, and leaves nothing in bin/ for no package to own.
run_as_root=1 fresh_home root
settings="$home/.config/dovrik/dovrik.ini"
run_as_root=1 run_until_settings "$bindir/dovrik" "$settings"
[ ! -e "$bindir/dovrik.ini" ] || fail "the installed program run by root wrote beside itself"

# 6. Installed into a prefix of the user's (cmake --install --prefix ~/.local), whose bin/ the user
#    may write, it still keeps its settings in $XDG_CONFIG_HOME/dovrik.
fresh_home prefix
cmake --install "$build" --prefix "$home/.local" > /dev/null
chown -R 65534:65534 "$home"
XDG_CONFIG_HOME="$home/xdg-config" run_until_settings "$home/.local/bin/dovrik" "$home/xdg-config/dovrik/dovrik.ini"
[ -z "$(find "$home/.local/bin" -name '*.ini')" ] || fail "the copy installed in a prefix of the user's wrote beside itself"

# 7. The installed renderer draws the same bytes as the build's, at the top of the build folder.
render() {
    QT_QPA_PLATFORM=offscreen "$1" --text $'浮か#ぶ#\n#floats#' --set RefPattern=1 --output "$2"
}
render "$build/dovrik-render" "$stage/built.bmp"
render "$bindir/dovrik-render" "$stage/installed.bmp"
cmp "$stage/built.bmp" "$stage/installed.bmp" || fail "the installed renderer draws other bytes"

echo "The installed programs keep their settings, start clean and render as the build does."
