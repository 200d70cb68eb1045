/*
 * Writes a circle or polygon as a one-row section table, with the bars listed one by one and not
 * as a pattern. Cells the chosen shape does not use are left empty, because the table's reader
 * refuses them otherwise.
 */
#include "storage/penampang_terpilih.h"

#include "engine/plain_number.h"
#include "report/csv.h"
#include "storage/penampang_file.h"

namespace kolom {

namespace {

// "x y; x y; …" and "x y dia; …": the table's cells of vertices and bars.
std::string vertices(const Section& s) {
    std::string out;
    for (const Titik2& t : s.outline)
        out += (out.empty() ? "" : "; ") + shortestText(t.x) + " " + shortestText(t.y);
    return out;
}

std::string bars(const Section& s) {
    std::string out;
    for (const Tulangan& t : s.bars)
        out += (out.empty() ? "" : "; ") + shortestText(t.x) + " " + shortestText(t.y) + " " +
               shortestText(t.dia);
    return out;
}

} // namespace

std::string teksPenampangTerpilih(const Section& s, const DataKolom& d) {
    // nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy
    const bool bulat = s.bentuk == Bentuk::Bulat;
    CsvWriter csv("\r\n");
    csv.header(PENAMPANG_HEADER);
    csv.cell(NAMA_PENAMPANG_TERPILIH).cell(bulat ? "bulat" : "poligon").cell("").cell("");
    csv.cell(bulat ? shortestText(s.D) : std::string());
    for (int i = 0; i < 7; ++i)
        csv.cell(""); // cx … n
    if (bulat)
        csv.cell("");
    else
        csv.quotedCell(vertices(s));
    csv.quotedCell(bars(s));
    csv.row({s.sengkang == Sengkang::Spiral ? "spiral" : "ikat", shortestText(d.fc),
             shortestText(d.fy)});
    return std::move(csv).take();
}

} // namespace kolom
