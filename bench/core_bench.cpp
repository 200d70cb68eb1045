#include "engine/hitung.h"
#include "fixtures.h"
#include "report/kolom_out.h"

#include <benchmark/benchmark.h>

namespace kolom {
namespace {

DataKolom underSni(DataKolom d) {
    d.aturan = Aturan::SNI2847_2019;
    d.phiBalok = 0.9;
    return d;
}

void engine(benchmark::State& state, DataKolom d) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Hitung(d));
}

void report(benchmark::State& state, DataKolom d) {
    const NumberStyle style = NumberStyle::reference();
    for (auto _ : state) {
        const HasilHitung r = Hitung(d);
        benchmark::DoNotOptimize(renderKolomOut(r, style));
    }
}

using testing::largestCase;
using testing::workedExample;

BENCHMARK_CAPTURE(engine, worked, workedExample())->Name("engine/worked");
BENCHMARK_CAPTURE(engine, largest, largestCase())->Name("engine/largest");
BENCHMARK_CAPTURE(engine, sni_worked, underSni(workedExample()))->Name("engine/sni_worked");
BENCHMARK_CAPTURE(engine, sni_largest, underSni(largestCase()))->Name("engine/sni_largest");
BENCHMARK_CAPTURE(report, worked, workedExample())->Name("report/worked");
BENCHMARK_CAPTURE(report, largest, largestCase())->Name("report/largest");

} // namespace
} // namespace kolom
