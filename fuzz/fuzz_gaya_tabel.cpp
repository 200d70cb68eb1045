// Any bytes as a frame program's force table, read as CSV, as TSV and as an XLSX workbook:
// never a crash or a hang, and a table either read whole or refused with its reasons, its
// loads finite.

#include "check.h"
#include "storage/gaya_tabel.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

using kolom::fuzz::require;

void periksa(const kolom::TabelGaya& t) {
    require(t.baris.empty() || t.kesalahan.empty(), "rows and refusals together");
    for (const kolom::BarisGaya& b : t.baris) {
        require(std::isfinite(b.Pu) && std::isfinite(b.Mux) && std::isfinite(b.Muy),
                "a load that is not finite");
        require(!b.story.empty() && !b.kolom.empty() && !b.outputCase.empty(),
                "a row without its names");
        require(!b.station || *b.station >= 0, "a negative station");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const kolom::FormatTabel f :
         {kolom::FormatTabel::Csv, kolom::FormatTabel::Tsv, kolom::FormatTabel::Xlsx})
        periksa(kolom::bacaTabelGaya(bytes, f, {}, "gaya"));
    return 0;
}
