#!/bin/sh
# Brings the translation files in step with the sources: a new or changed text becomes an unfinished
# entry to translate (in Qt Linguist, or by hand in the XML), a vanished one is dropped.
#   scripts/update-translations.sh [FOLDER]   (default: translations)
# LUPDATE names the lupdate to run (default: Qt 6's, as Debian installs it).
set -eu
cd "$(dirname "$0")/.."
folder=${1:-translations}
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
run() {
    "$lupdate" -silent -no-obsolete -locations none -tr-function-alias translate+=dovrikText "$@"
}
# The windows, the views and formats they offer, their messages and the desktop program's usage
# are written in Japanese; English is their translation.
run -source-language ja -target-language en app ui views formats messages -ts "$folder/dovrik_en.ts"
# dovrik-render is written in English; Japanese is its translation, with the messages it shares
# with the windows.
run -source-language en -target-language ja messages tools -ts "$folder/dovrik_ja.ts"
