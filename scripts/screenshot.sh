#!/bin/sh
# Builds the screenshot tool and the batch runner and renders, offscreen, into docs/:
# the window after start-up at 1× and 2× (screenshot.png, screenshot@2x.png), the
# notation drawing (notasi.png), a marked field (peringatan.png), the load list
# (beban.png, dialog_beban.png), the open menus (menu-berkas.png, menu-gambar.png)
# and the first page of the printable report (laporan-halaman1.png, via pdftoppm).
# Usage: scripts/screenshot.sh [build-folder]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target kolom-screenshot kolom-batch -j4 >/dev/null
mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen "$build/kolom-screenshot" "$root/docs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$build/kolom-screenshot" "$work"
cp "$work/screenshot@2x.png" "$root/docs/"

# The report of the built-in inputs, as "kolom-batch --pdf" writes it.
printf '400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n' >"$work/default.txt"
(cd "$work" && "$build/kolom-batch" --pdf laporan.pdf)
pdftoppm -r 110 -f 1 -l 1 -png -singlefile "$work/laporan.pdf" "$root/docs/laporan-halaman1"
echo "docs/screenshot.png, docs/screenshot@2x.png, docs/notasi.png, docs/peringatan.png,"
echo "docs/beban.png, docs/dialog_beban.png, docs/menu-berkas.png, docs/menu-gambar.png,"
echo "docs/laporan-halaman1.png"
