#!/bin/sh
# Builds the screenshot tool and renders the window after start-up, offscreen,
# into docs/screenshot.png, docs/notasi.png (the notation drawing),
# docs/peringatan.png (a field read in part), docs/beban.png and
# docs/dialog_beban.png (listed loads and their dialog) and docs/aturan.png (the
# menu "Aturan" over a recalculation under SNI 2847:2019).
# Usage: scripts/screenshot.sh [build-folder]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target kolom-screenshot -j8 >/dev/null
mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen "$build/kolom-screenshot" "$root/docs"
echo "docs/screenshot.png, docs/notasi.png, docs/peringatan.png, docs/beban.png, docs/dialog_beban.png, docs/aturan.png"
