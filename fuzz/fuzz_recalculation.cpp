// Any fourteen doubles → Hitung either refuses with at least one reason, or
// gives a result whose report has the layout's line count and whose solvers
// stopped within a bounded number of passes.
//
// Each field takes nine bytes: a selector and eight payload bytes. The selector
// picks the raw bits of a double (any value, NaN and infinities included), a
// small whole number, or the built-in value scaled by a power of two, so that
// the search reaches sections the domain check lets through.

#include "check.h"
#include "engine/domain.h"
#include "engine/hitung.h"
#include "engine/refusal.h"
#include "report/kolom_out.h"
#include "report_lines.h"
#include "storage/default_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using kolom::DataKolom;
using kolom::FIELD_COUNT;
using kolom::fuzz::require;

constexpr int MAX_PASSES = 1200;

DataKolom decode(const std::uint8_t* data, std::size_t size) {
    const DataKolom base = kolom::builtInDefaults();
    DataKolom d = base;
    for (kolom::Field f : kolom::ALL_FIELDS) {
        const int i = static_cast<int>(kolom::fieldIndex(f));
        std::uint8_t chunk[9] = {};
        const std::size_t at = static_cast<std::size_t>(i) * 9;
        if (at < size)
            std::memcpy(chunk, data + at, std::min<std::size_t>(9, size - at));
        const double def = kolom::field(base, f);
        double v = def;
        switch (chunk[0] % 4) {
        case 0:
            std::memcpy(&v, chunk + 1, 8);
            break;
        case 1:
            v = static_cast<std::int8_t>(chunk[1]);
            break;
        case 2: {
            std::int16_t e;
            std::memcpy(&e, chunk + 1, 2);
            v = std::ldexp(def, e / 16);
            break;
        }
        default:
            break;
        }
        kolom::field(d, f) = v;
    }
    return d;
}

std::string describe(const DataKolom& d) {
    std::string s;
    for (kolom::Field f : kolom::ALL_FIELDS) {
        const int i = static_cast<int>(kolom::fieldIndex(f));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%.17g", i ? "," : "", kolom::field(d, f));
        s += buf;
    }
    return s;
}

std::size_t crlfLines(const std::string& text) {
    std::size_t lines = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n') {
            require(k > 0 && text[k - 1] == '\r', "every line ends with CR LF");
            ++lines;
        } else if (text[k] == '\r') {
            require(k + 1 < text.size() && text[k + 1] == '\n', "no CR without LF");
        }
    }
    require(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n", "the report ends a line");
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DataKolom d = decode(data, size);
    kolom::HasilHitung hasil;
    try {
        hasil = kolom::Hitung(d);
    } catch (const kolom::Refusal& refusal) {
        require(!refusal.reasons().empty(), "a refusal gives a reason");
        for (const std::string& reason : refusal.reasons())
            require(!reason.empty(), "no empty reason");
        return 0;
    }
    require(kolom::checkDomain(d).empty(), "only inputs in the domain are computed");
    require(hasil.nTitik == 5 + 2 * hasil.nTambahan, "nTitik");
    require(hasil.Kurva.size() == static_cast<std::size_t>(hasil.nTitik) &&
                hasil.KurvaR.size() == hasil.Kurva.size(),
            "curve rows");
    require(hasil.points.size() == static_cast<std::size_t>(3 + 2 * hasil.nTambahan),
            "solved points");
    for (const kolom::SolvedPoint& p : hasil.points) {
        require(p.solution.passes <= MAX_PASSES, "bounded solver passes");
        require(p.solution.layers.size() == hasil.layers.size(), "every layer solved");
    }
    const int ny = static_cast<int>(d.ny);
    const auto expected =
        static_cast<std::size_t>(kolom::testing::reportLineCount(hasil.nTambahan, ny));
    kolom::NumberStyle comma;
    comma.decimalSymbol = ",";
    comma.groupingSymbol = ".";
    for (const kolom::NumberStyle& style : {kolom::NumberStyle::reference(), comma}) {
        const std::string report = kolom::renderKolomOut(hasil, style);
        const std::size_t lines = crlfLines(report);
        if (lines != expected + kolom::testing::wrappedLayerLines(report))
            kolom::fuzz::disagree("report line count for " + describe(d) + "\n" + report,
                                  std::to_string(lines), std::to_string(expected));
    }
    require(crlfLines(kolom::saveData(hasil.data)) == 5, "five input lines");
    return 0;
}
