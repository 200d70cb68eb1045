#include "engine/biaxial.h"
#include "engine/capacity.h"
#include "engine/rancang.h"
#include "fixtures.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace kolom {
namespace {

// 100 loads of the worked example's section, on rays spread over the whole boundary of
// its own layout, between half of it and just beyond it: some layouts lighter than 12-D22
// carry them, many do not.
std::vector<Load> workedLoads() {
    const HasilHitung h = Hitung(testing::workedExample());
    const KurvaRencana k(h);
    std::mt19937_64 rng(16);
    std::uniform_real_distribution<double> P(0.9 * k.phiPnTarik(), 0.95 * k.phiPnMax());
    std::uniform_real_distribution<double> M(-k.phiMnMax(), k.phiMnMax());
    std::uniform_real_distribution<double> scale(0.5, 1.05);
    std::vector<Load> loads;
    while (loads.size() < 100) {
        const double Pu = P(rng);
        const double Mu = M(rng);
        const std::optional<double> dc = k.cek(Pu, Mu).dcRadial;
        if (!dc || *dc == 0)
            continue;
        const double s = scale(rng) / *dc;
        loads.push_back({"B" + std::to_string(loads.size() + 1), Pu * s, Mu * s, 0});
    }
    return loads;
}

// The same for moments about both axes: 100 loads in every moment direction, scaled
// against the worked example's own design surface.
std::vector<Load> workedLoadsBiaxial() {
    const HasilHitung h = Hitung(testing::workedExample());
    const PermukaanRencana s(h);
    std::mt19937_64 rng(16);
    std::uniform_real_distribution<double> P(0.9 * s.phiPnTarik(), 0.95 * s.phiPnMax());
    std::uniform_real_distribution<double> M(-400, 400);
    std::uniform_real_distribution<double> scale(0.5, 1.05);
    std::vector<Load> loads;
    while (loads.size() < 100) {
        const double Pu = P(rng);
        const double Mux = M(rng);
        const double Muy = M(rng);
        const std::optional<double> dc = s.cek(Pu, Mux, Muy).dcRadial;
        if (!dc || *dc == 0)
            continue;
        const double k = scale(rng) / *dc;
        loads.push_back({"B" + std::to_string(loads.size() + 1), Pu * k, Mux * k, Muy * k});
    }
    return loads;
}

void search(benchmark::State& state, const PermintaanRancang& p) {
    HasilRancang last;
    for (auto _ : state) {
        last = rancang(p);
        benchmark::DoNotOptimize(last);
    }
    state.counters["calon"] = static_cast<double>(last.calon);
    state.counters["dihitung"] = static_cast<double>(last.dihitung);
    state.counters["aman"] = last.adaAman ? 1 : 0;
}

void worked100(benchmark::State& state) {
    PermintaanRancang p;
    p.data = testing::workedExample();
    p.beban = workedLoads();
    search(state, p);
}

// The same list beyond every layout: the search must compute them all.
void worked100Infeasible(benchmark::State& state) {
    PermintaanRancang p;
    p.data = testing::workedExample();
    p.beban = workedLoads();
    for (Load& b : p.beban) {
        b.Pu *= 4;
        b.Mux *= 4;
    }
    search(state, p);
}

void biaxWorked100(benchmark::State& state) {
    PermintaanRancang p;
    p.data = testing::workedExample();
    p.beban = workedLoadsBiaxial();
    search(state, p);
}

BENCHMARK(biaxWorked100)->Name("rancang/biax-worked-100")->Unit(benchmark::kMillisecond);
BENCHMARK(worked100)->Name("rancang/worked-100")->Unit(benchmark::kMillisecond);
BENCHMARK(worked100Infeasible)
    ->Name("rancang/worked-100-tanpa-hasil")
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kolom
