#include "engine/hitung.h"
#include "fixtures.h"
#include "report/kolom_out.h"

#include <benchmark/benchmark.h>

namespace kolom {
namespace {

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
BENCHMARK_CAPTURE(report, worked, workedExample())->Name("report/worked");
BENCHMARK_CAPTURE(report, largest, largestCase())->Name("report/largest");

} // namespace
} // namespace kolom
