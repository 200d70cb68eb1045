/*
 * Times the biaxial design surface: its build with a check of 10,000 loads, one contour cut from
 * it, and its mesh. Section forces come from Hitung before the timed loop. In the check benchmarks
 * the loads are also drawn beforehand, from a temporary surface of the same result, so the loop
 * times one build and the checks. The contour and mesh benchmarks keep one finished surface and
 * time just the call on it.
 */
#include "engine/biaxial.h"
#include "engine/hitung.h"
#include "fixtures.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace kolom {
namespace {

struct Load {
    double Pu, Mux, Muy;
};

// The loads spread over the surface and beyond it on every side, in every direction.
std::vector<Load> randomLoads(const PermukaanRencana& s, std::size_t count) {
    // The fixed seed gives each run the same loads, so timings of two builds can be compared.
    std::mt19937_64 rng(42);
    // One bound serves both moment axes: 1.3 times the moment at 30 % of the greatest axial load,
    // so 300 there gives ±390. Where momenPada has no value, 500 stands in.
    const double Mmax = 1.3 * s.momenPada(0.3 * s.phiPnMax(), 0).value_or(500);
    std::uniform_real_distribution<double> P(1.3 * s.phiPnTarik(), 1.3 * s.phiPnMax());
    std::uniform_real_distribution<double> M(-Mmax, Mmax);
    std::vector<Load> loads(count);
    for (Load& l : loads)
        l = {P(rng), M(rng), M(rng)};
    return loads;
}

// The surface is built and every load checked, as a list is after a recalculation.
void worked(benchmark::State& state, Aturan a) {
    DataKolom d = testing::workedExample();
    d.aturan = a;
    const HasilHitung h = Hitung(d);
    const std::vector<Load> loads = randomLoads(PermukaanRencana(h), 10000);
    for (auto _ : state) {
        const PermukaanRencana s(h);
        int unsafe = 0;
        for (const Load& l : loads)
            unsafe += s.cek(l.Pu, l.Mux, l.Muy).aman ? 0 : 1;
        benchmark::DoNotOptimize(unsafe);
    }
}

void checkAll(benchmark::State& state, const HasilHitung& h) {
    const std::vector<Load> loads = randomLoads(PermukaanRencana(h), 10000);
    for (auto _ : state) {
        const PermukaanRencana s(h);
        int unsafe = 0;
        for (const Load& l : loads)
            unsafe += s.cek(l.Pu, l.Mux, l.Muy).aman ? 0 : 1;
        benchmark::DoNotOptimize(unsafe);
    }
}

// 52 bars round a 700 × 1000 section: 14 on each wide face, 14 layers.
void bars52(benchmark::State& state) {
    // Two faces of 14 and 12 inner layers of two bars: 2 · 14 + 2 · 12 = 52.
    DataKolom d = testing::workedExample();
    d.b = 700, d.h = 1000, d.cx = d.cy = 60, d.dia = 25, d.nx = 14, d.ny = 14;
    d.aturan = Aturan::SNI2847_2019;
    d.phiKolom = 0.65, d.phiBalok = 0.9;
    checkAll(state, Hitung(d));
}

// A spiral circle of 600 mm with 16 bars of 22 mm under ACI 318-19.
void spiral16(benchmark::State& state) {
    Section s;
    s.bentuk = Bentuk::Bulat;
    s.D = s.b = s.h = 600;
    s.sengkang = Sengkang::Spiral;
    for (int i = 0; i < 16; ++i) {
        // Equal steps of 22.5° on a radius of 229, 71 inside the edge: bar 0 lies at (229, 0), bar
        // 4 at (0, 229) up to rounding.
        const double t = 2 * 3.14159265358979323846 * i / 16;
        s.bars.push_back({229 * std::cos(t), 229 * std::sin(t), LuasTul(22), 22});
    }
    DataKolom d;
    d.fc = 35, d.fy = 420, d.nTambahan = 2, d.aturan = Aturan::ACI318_19;
    checkAll(state, Hitung(s, d));
}

void contour(benchmark::State& state) {
    const PermukaanRencana s(Hitung(testing::workedExample()));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.kontur(2000, 180));
}

void surface(benchmark::State& state) {
    const PermukaanRencana s(Hitung(testing::workedExample()));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.jaring(24, 72));
}

BENCHMARK_CAPTURE(worked, lama, Aturan::Lama)
    ->Name("biax/worked-10000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worked, sni, Aturan::SNI2847_2019)
    ->Name("biax/sni_worked-10000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bars52)->Name("biax/sni_52bars-10000")->Unit(benchmark::kMillisecond);
BENCHMARK(spiral16)->Name("biax/aci_spiral16-10000")->Unit(benchmark::kMillisecond);
BENCHMARK(contour)->Name("biax/contour")->Unit(benchmark::kMillisecond);
BENCHMARK(surface)->Name("biax/surface")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kolom
