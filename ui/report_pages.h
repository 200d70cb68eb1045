#pragma once
// The printable report of a result on A4: page 1 holds the inputs, the
// section, the diagram and both curve tables; the following pages hold the
// text of "Kolom.out". Every page has a header naming the column and the date,
// and its number.

#include "engine/biaxial.h"
#include "engine/capacity.h"
#include "engine/hitung.h"
#include "report/number_format.h"
#include "ui/report_langsing.h"
#include "ui/report_rancang.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace kolom {

// One listed load with its check, for the report's load table and the diagram's markers.
struct CheckedLoad {
    std::string nama;
    CekBeban check;
    // A load with a moment about y: its check against the biaxial surface, which `check`
    // then sums up.
    std::optional<CekBiaksial> biaksial = std::nullopt;
    // The moments as given (kN·m), where the checked ones are magnified for slenderness.
    struct Momen {
        double Mux = 0, Muy = 0;
    };
    std::optional<Momen> masukan = std::nullopt;
};

// "Kolom 400 × 600 mm, 12 D22"
QString columnTitle(const DataKolom& d, const Derived& derived, const NumberStyle& style);
// The same of the result's section: the form's rectangle as above, a circle as
// "Kolom bulat D 600 mm, 12 D25, spiral", a polygon by its extent and bar count
// ("Kolom poligon 600 × 600 mm, 10 batang"), a bar size named where all bars share it.
QString columnTitle(const HasilHitung& hasil, const NumberStyle& style);

// Paints every page onto a device whose page layout is already set; returns the
// page count, or 0 when the device cannot be painted on. Listed loads are marked in
// the diagram and checked in a table on the pages after the first; a design search
// gets a page of its own after them, and with slenderness on a page of the
// magnification follows.
int paintReport(QPagedPaintDevice& device, const HasilHitung& hasil, const NumberStyle& style,
                const QDate& date, const std::vector<CheckedLoad>& loads = {},
                const RancanganLaporan* rancangan = nullptr,
                const LaporanKelangsingan* kelangsingan = nullptr);

// The report as a PDF file on A4.
QByteArray reportPdf(const HasilHitung& hasil, const NumberStyle& style, const QDate& date,
                     const std::vector<CheckedLoad>& loads = {},
                     const RancanganLaporan* rancangan = nullptr,
                     const LaporanKelangsingan* kelangsingan = nullptr);

// A4 portrait with margins of 15 mm.
void setReportPageLayout(QPagedPaintDevice& device);

} // namespace kolom
