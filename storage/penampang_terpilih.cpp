#include "storage/penampang_terpilih.h"

#include "engine/plain_number.h"
#include "storage/penampang_file.h"

namespace kolom {

namespace {

// "x y; x y; …" and "x y dia; …": the table's cells of vertices and bars, quoted.
std::string vertices(const Section& s) {
    std::string out;
    for (const Titik2& t : s.outline)
        out += (out.empty() ? "" : "; ") + shortestText(t.x) + " " + shortestText(t.y);
    return "\"" + out + "\"";
}

std::string bars(const Section& s) {
    std::string out;
    for (const Tulangan& t : s.bars)
        out += (out.empty() ? "" : "; ") + shortestText(t.x) + " " + shortestText(t.y) + " " +
               shortestText(t.dia);
    return "\"" + out + "\"";
}

} // namespace

std::string teksPenampangTerpilih(const Section& s, const DataKolom& d) {
    // nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy
    const bool bulat = s.bentuk == Bentuk::Bulat;
    std::string row = std::string(NAMA_PENAMPANG_TERPILIH) + (bulat ? ",bulat,,," : ",poligon,,,");
    row += bulat ? shortestText(s.D) : std::string();
    row += ",,,,,,,,";
    row += bulat ? std::string() : vertices(s);
    row += "," + bars(s) + ",";
    row += s.sengkang == Sengkang::Spiral ? "spiral" : "ikat";
    row += "," + shortestText(d.fc) + "," + shortestText(d.fy);
    return std::string(PENAMPANG_HEADER) + "\r\n" + row + "\r\n";
}

} // namespace kolom
