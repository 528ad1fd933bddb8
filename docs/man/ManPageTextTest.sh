#!/usr/bin/env bash
# Reads a manual page as man(1) shows it to a user, in the C locale, whose ASCII terminal has no
# Japanese glyphs, and in two UTF-8 locales, which have them. Fails on anything the formatter says
# on standard error, and on text that lost words: under C, a character outside ASCII, an empty pair
# of quotes or brackets, or a window caption without its English name in its place; under UTF-8, a
# caption missing. The captions are the Japanese texts of the windows' translation file that the
# page's source holds, the English names their translations.
#
# Usage: ManPageTextTest.sh MAN PAGE TRANSLATIONS
set -euo pipefail

man=$1 page=$2 translations=$3
work=$(mktemp -d /tmp/dovrik-man-XXXXXX)
trap 'rm -rf "$work"' EXIT

# Japanese and English, a tab between them, of each one-line message of the translation file, once.
awk '
    /<message>/ { source = ""; next }
    /<source>.*<\/source>/ { source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source); next }
    /<translation>.*<\/translation>/ && source != "" {
        english = $0; sub(/.*<translation>/, "", english); sub(/<\/translation>.*/, "", english)
        print source "\t" english
    }' "$translations" | LC_ALL=C grep -P '^[^\t]*[^\x00-\x7f]' | sort -u > "$work/messages" || true
captions=()
english=()
while IFS=$'\t' read -r ja en; do
    if grep -qF -- "$ja" "$page"; then
        captions+=("$ja")
        english+=("$en")
    fi
done < "$work/messages"

failed=0
fail() {
    echo "FAILED ($locale): $*" >&2
    failed=1
}

for locale in C C.UTF-8 ja_JP.UTF-8; do
    status=0
    env -i PATH="$PATH" LC_ALL="$locale" MANWIDTH=80 "$man" -l "$page" > "$work/text" 2> "$work/errors" || status=$?
    [ "$status" -eq 0 ] || fail "man exited with $status"
    if [ -s "$work/errors" ]; then
        cat "$work/errors" >&2
        fail "man wrote the above to standard error"
    fi
    # One line with single spaces, as a reader takes in the justified, wrapped text.
    text=$(tr -s ' \n' '  ' < "$work/text")
    if [ "$locale" = C ]; then
        LC_ALL=C grep -nP '[^\t\n\x20-\x7e]' "$work/text" >&2 && fail "characters outside ASCII"
        grep -nE '""|\(\s*\)|\[\s*\]|\s[),;]' "$work/text" >&2 && fail "words lost between quotes or brackets"
        for i in "${!captions[@]}"; do
            # The ASCII terminal's ellipsis.
            name=${english[$i]//…/...}
            [[ $text == *"$name"* ]] || fail "${captions[$i]} is shown without its English name \"$name\""
        done
    else
        for caption in "${captions[@]}"; do
            [[ $text == *"$caption"* ]] || fail "the caption $caption is missing"
        done
    fi
done
[ "$failed" -eq 0 ] || exit 1
echo "$(basename "$page") reads whole under C, C.UTF-8 and ja_JP.UTF-8 (${#captions[@]} captions)."
