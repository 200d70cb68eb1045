#include "engine/capacity.h"
#include "engine/cek.h"
#include "engine/hitung.h"
#include "fixtures.h"
#include "report/kolom_out.h"

#include <benchmark/benchmark.h>
#include <random>
#include <utility>
#include <vector>

namespace kolom {
namespace {

void engine(benchmark::State& state, DataKolom d) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Hitung(d));
}

void report(benchmark::State& state, DataKolom d) {
    const NumberStyle style = NumberStyle::reference();
    for (auto _ : state) {
        // Hitung is part of this time; the engine benchmark of the same record shows how much of
        // it.
        const HasilHitung r = Hitung(d);
        benchmark::DoNotOptimize(renderKolomOut(r, style));
    }
}

// 10,000 loads spread over the boundary of r and beyond it on every side, without Muy.
std::vector<Load> spreadLoads(const HasilHitung& r) {
    const KurvaRencana probe(r);
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> P(1.3 * probe.phiPnTarik(), 1.3 * probe.phiPnMax());
    std::uniform_real_distribution<double> M(-1.3 * probe.phiMnMax() * 2,
                                             1.3 * probe.phiMnMax() * 2);
    std::vector<Load> loads(10000);
    for (Load& l : loads) {
        l.Pu = P(rng);
        l.Mux = M(rng);
    }
    return loads;
}

// The boundary is built and every load checked, as a list is after a recalculation.
void check(benchmark::State& state, DataKolom d) {
    const HasilHitung r = Hitung(d);
    const std::vector<Load> loads = spreadLoads(r);
    for (auto _ : state) {
        const KurvaRencana k(r);
        int unsafe = 0;
        for (const Load& l : loads)
            unsafe += k.cek(l.Pu, l.Mux).aman ? 0 : 1;
        benchmark::DoNotOptimize(unsafe);
    }
}

// The same loads through the one checker, as every list checks them: its choice of the
// uniaxial boundary costs nothing beside the check itself.
void checker(benchmark::State& state, DataKolom d) {
    const HasilHitung r = Hitung(d);
    const std::vector<Load> loads = spreadLoads(r);
    for (auto _ : state) {
        const Pemeriksa p(r);
        int unsafe = 0;
        for (const Load& l : loads)
            unsafe += p.periksa(l).cek.aman ? 0 : 1;
        benchmark::DoNotOptimize(unsafe);
    }
}

// The boundary alone, without checks: its build grows with the layers, no faster.
void build(benchmark::State& state, DataKolom d) {
    // Calculated once, so that only the constructor of KurvaRencana is timed.
    const HasilHitung r = Hitung(d);
    for (auto _ : state)
        benchmark::DoNotOptimize(KurvaRencana(r));
}

using testing::largestCase;
using testing::underAci;
using testing::underSni;
using testing::workedExample;

BENCHMARK_CAPTURE(check, worked, workedExample())
    ->Name("check/worked-10000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(check, largest, largestCase())
    ->Name("check/largest-10000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(check, aci_largest, underAci(largestCase()))
    ->Name("check/aci-largest-10000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checker, worked, workedExample())
    ->Name("check/pemeriksa-worked-10000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checker, largest, largestCase())
    ->Name("check/pemeriksa-largest-10000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(build, worked, workedExample())
    ->Name("check/build-worked")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(build, largest, largestCase())
    ->Name("check/build-largest")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(engine, worked, workedExample())->Name("engine/worked");
BENCHMARK_CAPTURE(engine, largest, largestCase())->Name("engine/largest");
BENCHMARK_CAPTURE(engine, sni_worked, underSni(workedExample()))->Name("engine/sni_worked");
BENCHMARK_CAPTURE(engine, sni_largest, underSni(largestCase()))->Name("engine/sni_largest");
BENCHMARK_CAPTURE(report, worked, workedExample())->Name("report/worked");
BENCHMARK_CAPTURE(report, largest, largestCase())->Name("report/largest");

} // namespace
} // namespace kolom
