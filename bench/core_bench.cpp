#include "engine/hitung.h"
#include "report/kolom_out.h"

#include <benchmark/benchmark.h>

namespace kolom {
namespace {

DataKolom largest() {
    DataKolom d = builtInDefaults();
    d.ny = 100;
    d.nTambahan = 22;
    return d;
}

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

BENCHMARK_CAPTURE(engine, worked, builtInDefaults())->Name("engine/worked");
BENCHMARK_CAPTURE(engine, largest, largest())->Name("engine/largest");
BENCHMARK_CAPTURE(engine, sni_worked, underSni(builtInDefaults()))->Name("engine/sni_worked");
BENCHMARK_CAPTURE(engine, sni_largest, underSni(largest()))->Name("engine/sni_largest");
BENCHMARK_CAPTURE(report, worked, builtInDefaults())->Name("report/worked");
BENCHMARK_CAPTURE(report, largest, largest())->Name("report/largest");

} // namespace
} // namespace kolom
