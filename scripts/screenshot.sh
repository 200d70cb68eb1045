#!/bin/sh
# Builds the screenshot tool and the batch runner and renders, offscreen, into docs/:
# the window after start-up at 1× and 2× (screenshot.png, screenshot@2x.png), the
# notation drawing (notasi.png), a marked field (peringatan.png), the load list
# (beban.png, dialog_beban.png, sorted dialog_beban_urut.png, the chosen load ringed on
# the diagram beban-sorot.png, on a virtual X screen the dialog beside the form
# dialog_beban_samping.png), the window grown (jendela-besar.png), the annotated diagram's SVG rendered back
# (gambar-beranotasi.png), Qt's file and print dialogs under an Indonesian locale
# (dialog-simpan-id.png, dialog-cetak-id.png), the design search's dialog and report
# page (rancang.png, laporan-rancang.png), the open menus
# (menu-berkas.png, menu-beban.png, menu-sunting.png after an edit, menu-gambar.png), the view "Biaksial" with its contour and meridian
# (biaksial.png, grown biaksial-besar.png, biaksial-kontur.png, biaksial-meridian.png, dialog_beban_biaksial.png) and,
# on a virtual X screen for OpenGL, its 3-D surface (biaksial-3d.png), SNI 2847:2019
# chosen but not recalculated
# (aturan-dipilih.png), the menu "Aturan" over a recalculation under it (aturan.png)
# and its exported picture (gambar-sni.png), the question on closing (tutup.png),
# "3.000" typed into Pu on a screen with a decimal comma (koma.png),
# slenderness on (kelangsingan.png, kelangsingan-diagram.png, kelangsingan-beban.png)
# and the printable report's first page, load check, magnification and biaxial page
# (laporan-halaman1.png, laporan-beban.png, laporan-kelangsingan.png,
# laporan-biaksial.png, via pdftoppm), the annotated diagram of a biaxial list
# (diagram-biaksial.png) and of a load far beyond the curve (diagram-jauh.png), the project
# window sorted by D/C and filtered to the unsafe columns (proyek.png, proyek-tidak-aman.png)
# with the menu "Berkas" offering it (menu-berkas-proyek.png), and the menu "Penampang" with a
# spiral circle and an L section and their dialogs (menu-penampang.png,
# penampang-bulat-notasi.png, penampang-bulat.png, penampang-bulat-dialog.png,
# penampang-L.png, penampang-poligon-dialog.png) with the first pages of their reports
# (laporan-bulat.png, laporan-L.png).
# Usage: scripts/screenshot.sh [build-folder]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target kolom-screenshot kolom-screenshot-proyek kolom-batch -j4 >/dev/null
mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen "$build/kolom-screenshot" "$root/docs"
# The project window (proyek.png, proyek-tidak-aman.png, menu-berkas-proyek.png).
QT_QPA_PLATFORM=offscreen "$build/kolom-screenshot-proyek" "$root/docs"
# The report's page of the design search, from the PDF the tool wrote beside the pictures.
pdftoppm -r 110 -f 2 -l 2 -png -singlefile -H 620 "$root/docs/laporan-rancang.pdf" "$root/docs/laporan-rancang"
rm -f "$root/docs/laporan-rancang.pdf"
# The first report page of a spiral circle and of an L section.
for shape in bulat L; do
  pdftoppm -r 110 -f 1 -l 1 -png -singlefile "$root/docs/laporan-$shape.pdf" "$root/docs/laporan-$shape"
  rm -f "$root/docs/laporan-$shape.pdf"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$build/kolom-screenshot" "$work"
cp "$work/screenshot@2x.png" "$root/docs/"

# The 3-D view needs OpenGL, which the offscreen platform lacks: the same tool on Xvfb.
mkdir "$work/x11"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" "$build/kolom-screenshot" "$work/x11" >/dev/null 2>&1
cp "$work/x11/biaksial-3d.png" "$work/x11/dialog_beban_samping.png" "$root/docs/"

# The report of the built-in inputs, as "kolom-batch --pdf" writes it.
# The report of the built-in inputs and a few load combinations, as "kolom-batch --pdf"
# writes it: page 1, and page 2 with the check of the loads.
printf '400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n' >"$work/default.txt"
printf 'nama,Pu,Mu\n1.4D,3200,150\n1.2D+1.6L,3900,260\n1.2D+1.0E kiri,2100,480\n0.9D+1.0E kiri,900,450\ntarik angkat,-1200,90\n' >"$work/beban.csv"
(cd "$work" && "$build/kolom-batch" --pdf laporan.pdf) || [ $? -eq 3 ]
pdftoppm -r 110 -f 1 -l 1 -png -singlefile "$work/laporan.pdf" "$root/docs/laporan-halaman1"
pdftoppm -r 110 -f 2 -l 2 -png -singlefile -H 500 "$work/laporan.pdf" "$root/docs/laporan-beban"
# The same with slenderness on for an unsupported length of 6 m: its page follows the loads'.
printf '[kelangsingan]\r\naktif = ya\r\nlu = 6000\r\n' >"$work/kolom.ini"
(cd "$work" && "$build/kolom-batch" --pdf laporan-langsing.pdf) || [ $? -eq 3 ]
pdftoppm -r 110 -f 3 -l 3 -png -singlefile -H 420 "$work/laporan-langsing.pdf" "$root/docs/laporan-kelangsingan"
echo "docs/screenshot.png, docs/screenshot@2x.png, docs/notasi.png, docs/peringatan.png,"
# The biaxial page of a list with moments about both axes.
mkdir "$work/biaksial"
cp "$work/default.txt" "$work/biaksial/"
printf 'nama,Pu,Mux,Muy\n1.4D,3200,150,0\n1.2D+1.0E sudut,2100,320,-260\n0.9D+1.0E sudut,900,250,200\n' >"$work/biaksial/beban.csv"
(cd "$work/biaksial" && "$build/kolom-batch" --pdf laporan.pdf) || [ $? -eq 3 ]
pdftoppm -r 110 -f 3 -l 3 -png -singlefile -H 720 "$work/biaksial/laporan.pdf" "$root/docs/laporan-biaksial"
# The annotated diagram of that list: the meridian of its governing load's direction.
# kolom-batch exits 3 when a listed load is unsafe, as here.
(cd "$work/biaksial" && "$build/kolom-batch" --diagram diagram.png --annotated) || [ $? -eq 3 ]
cp "$work/biaksial/diagram.png" "$root/docs/diagram-biaksial.png"
# A load far beyond the curve, as a magnified moment near 0.75·Pc: an arrow at the edge.
mkdir "$work/jauh"
cp "$work/default.txt" "$work/jauh/"
printf 'nama,Pu,Mu\n1.4D,3200,150\nmomen sangat besar,2500,900000000\nangkat besar,-9000,40\n' >"$work/jauh/beban.csv"
(cd "$work/jauh" && "$build/kolom-batch" --diagram diagram.png --annotated) || [ $? -eq 3 ]
cp "$work/jauh/diagram.png" "$root/docs/diagram-jauh.png"
echo "docs/beban.png, docs/dialog_beban.png, docs/dialog_beban_urut.png, docs/beban-sorot.png,"
echo "docs/gambar-beranotasi.png, docs/dialog-simpan-id.png, docs/dialog-cetak-id.png,"
echo "docs/menu-berkas.png, docs/menu-beban.png, docs/menu-sunting.png, docs/menu-gambar.png,"
echo "docs/aturan-dipilih.png,"
echo "docs/gambar-sni.png, docs/tutup.png, docs/jendela-besar.png, docs/dialog_beban_samping.png,"
echo "docs/biaksial-besar.png,"
echo "docs/aturan.png, docs/koma.png, docs/laporan-halaman1.png, docs/laporan-beban.png,"
echo "docs/biaksial.png, docs/biaksial-kontur.png, docs/biaksial-meridian.png, docs/biaksial-3d.png,"
echo "docs/dialog_beban_biaksial.png, docs/laporan-biaksial.png, docs/diagram-biaksial.png,"
echo "docs/diagram-jauh.png,"
echo "docs/rancang.png, docs/laporan-rancang.png, docs/kelangsingan.png,"
echo "docs/kelangsingan-diagram.png, docs/kelangsingan-beban.png, docs/laporan-kelangsingan.png,"
echo "docs/menu-penampang.png, docs/penampang-bulat.png, docs/penampang-bulat-dialog.png,"
echo "docs/penampang-bulat-notasi.png, docs/penampang-L.png, docs/penampang-poligon-dialog.png,"
echo "docs/laporan-bulat.png, docs/laporan-L.png"
