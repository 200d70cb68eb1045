// The exports of a result: the diagram replayed as SVG, PDF and PNG at 2×, and
// the whole printable report as PDF, for the worked example and the largest case.

#include "engine/hitung.h"
#include "fixtures.h"
#include "ui/picture.h"
#include "ui/report_pages.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace kolom {
namespace {

void diagram(benchmark::State& state, const DataKolom& d, PictureFormat format, int scale) {
    const HasilHitung h = Hitung(d);
    const Picture pic = diagramPicture(h, NumberStyle::reference());
    for (auto _ : state)
        benchmark::DoNotOptimize(pictureFile(pic, format, scale));
}

void report(benchmark::State& state, const DataKolom& d) {
    const HasilHitung h = Hitung(d);
    for (auto _ : state)
        benchmark::DoNotOptimize(reportPdf(h, NumberStyle::reference(), QDate(2026, 1, 1)));
}

BENCHMARK_CAPTURE(diagram, svg, testing::workedExample(), PictureFormat::Svg, 1)
    ->Name("export/diagram-svg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(diagram, pdf, testing::workedExample(), PictureFormat::Pdf, 1)
    ->Name("export/diagram-pdf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(diagram, png2, testing::workedExample(), PictureFormat::Png, 2)
    ->Name("export/diagram-png-2x")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(report, worked, testing::workedExample())
    ->Name("export/report-worked")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(report, largest, testing::largestCase())
    ->Name("export/report-largest")
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kolom
