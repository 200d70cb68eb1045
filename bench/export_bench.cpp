// The exports of a result: the diagram replayed as SVG, PDF and PNG at 2×, and
// the whole printable report as PDF, for the worked example and the largest case.

#include "engine/capacity.h"
#include "engine/hitung.h"
#include "fixtures.h"
#include "ui/picture.h"
#include "ui/report_pages.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace kolom {
namespace {

void diagram(benchmark::State& state, const DataKolom& d, PictureFormat format, int scale) {
    const HasilHitung h = Hitung(d);
    const Picture pic = diagramPicture(h, NumberStyle::reference());
    for (auto _ : state)
        benchmark::DoNotOptimize(pictureFile(pic, format, scale));
}

// The diagram with 100,000 listed loads around the curve, checked as the window checks
// them, as SVG; its size is a counter.
void svgWithLoads(benchmark::State& state) {
    const HasilHitung h = Hitung(testing::workedExample());
    const KurvaRencana k(h);
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> P(-2000, 5000);
    std::uniform_real_distribution<double> M(-600, 600);
    std::vector<TandaBeban> marks(100000);
    for (TandaBeban& m : marks) {
        m.Pu = P(rng);
        m.Mu = M(rng);
        m.aman = k.cek(m.Pu, m.Mu).aman;
    }
    const Picture pic = diagramPicture(h, NumberStyle::reference(), marks);
    std::size_t size = 0;
    for (auto _ : state) {
        const QByteArray svg = pictureFile(pic, PictureFormat::Svg, 1);
        size = static_cast<std::size_t>(svg.size());
        benchmark::DoNotOptimize(svg.constData());
    }
    state.counters["bytes"] = benchmark::Counter(
        static_cast<double>(size), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

void report(benchmark::State& state, const DataKolom& d) {
    const HasilHitung h = Hitung(d);
    for (auto _ : state)
        benchmark::DoNotOptimize(reportPdf(h, NumberStyle::reference(), QDate(2026, 1, 1)));
}

void annotated(benchmark::State& state, const DataKolom& d) {
    const HasilHitung h = Hitung(d);
    const Picture pic = annotatedDiagramPicture(h, NumberStyle::reference(), QDate(2026, 1, 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(pictureFile(pic, PictureFormat::Svg, 1));
}

// The report of the worked example with as many listed loads as a list may hold, spread
// over and beyond the design curve, with names of every length.
void reportOfLoads(benchmark::State& state) {
    const HasilHitung h = Hitung(testing::workedExample());
    const KurvaRencana kurva(h);
    std::vector<CheckedLoad> loads;
    const int n = static_cast<int>(state.range(0));
    loads.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double Pu = -1500 + 6000.0 * (i % 997) / 997;
        const double Mu = 500.0 * (i % 89) / 89 - 100;
        loads.push_back(
            {"Kombinasi " + std::to_string(i + 1) + std::string(i % 40, 'x'), kurva.cek(Pu, Mu)});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(reportPdf(h, NumberStyle::reference(), QDate(2026, 1, 1), loads));
    state.counters["loads"] = n;
}

BENCHMARK_CAPTURE(annotated, svg, testing::workedExample())
    ->Name("export/diagram-annotated-svg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(reportOfLoads)
    ->Name("export/report-loads")
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(diagram, svg, testing::workedExample(), PictureFormat::Svg, 1)
    ->Name("export/diagram-svg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(diagram, pdf, testing::workedExample(), PictureFormat::Pdf, 1)
    ->Name("export/diagram-pdf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(diagram, png2, testing::workedExample(), PictureFormat::Png, 2)
    ->Name("export/diagram-png-2x")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(svgWithLoads)->Name("export/svg-100000-loads")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(report, worked, testing::workedExample())
    ->Name("export/report-worked")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(report, largest, testing::largestCase())
    ->Name("export/report-largest")
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kolom
