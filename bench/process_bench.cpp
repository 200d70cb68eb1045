// Whole processes, from the fork to the exit: kolom-batch on the worked example against a
// program that only writes one file, and kolom-batch --penampang checking 10,000 biaxial loads.

#include "engine/biaxial.h"
#include "engine/geometri.h"
#include "engine/hitung.h"
#include "fixtures.h"
#include "spawn.h"
#include "storage/default_file.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <vector>

namespace kolom {
namespace {

// Both programs get the same folder with the worked example saved in it, so the trivial one gives
// the cost of a process start to set against kolom-batch. The folder outlives every spawn, since
// it is removed only when this function returns.
void spawnIn(benchmark::State& state, const char* program) {
    testing::TempFolder folder;
    folder.write(std::string(DEFAULT_FILE_NAME), saveData(testing::workedExample()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The directory changes in the child alone. It does so before the program is loaded, so a
    // relative path to the program would be looked up inside the temporary folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    char* argv[] = {const_cast<char*>(program), nullptr};
    bench::spawnEach(state, argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
}

// One section of penampang.csv and the column it is, for the load ranges.
struct Tabel {
    // Points to a string literal, so a copied Tabel needs no owner for it.
    const char* row; // after the header
    HasilHitung hasil;
};

// The column is described twice: the child process reads the row, while the result here only sets
// the range of the loads. A change to one must be made in the other, or the loads no longer spread
// over the surface that is checked.
Tabel workedRow() {
    DataKolom d = testing::workedExample();
    d.aturan = Aturan::SNI2847_2019;
    d.phiBalok = 0.9;
    return {"kolom,persegi,400,600,,50,50,,22,4,4,,,,ikat,30,400", Hitung(d)};
}

Tabel bars52Row() {
    DataKolom d = testing::workedExample();
    d.b = 700, d.h = 1000, d.cx = d.cy = 60, d.dia = 25, d.nx = 14, d.ny = 14;
    d.aturan = Aturan::SNI2847_2019;
    d.phiBalok = 0.9;
    return {"kolom,persegi,700,1000,,60,60,,25,14,14,,,,ikat,30,400", Hitung(d)};
}

// A circle leaves b, h, cx, cy, nx and ny empty and fills D, selimut and n instead: 600, 71 and
// 16, the same numbers as in the sectionBulat call.
Tabel circleRow() {
    DataKolom d;
    d.fc = 35, d.fy = 420, d.nTambahan = 2, d.aturan = Aturan::ACI318_19;
    return {"kolom,bulat,,,600,,,71,22,,,16,,,spiral,35,420",
            Hitung(sectionBulat(600, 71, 22, 16, Sengkang::Spiral), d)};
}

// kolom-batch --penampang with 10,000 loads spread over the surface and beyond it.
void penampang(benchmark::State& state, Tabel (*make)(), const char* aturan) {
    // Everything up to the spawn is preparation outside the timing: the result, the two CSV files
    // and the child's file actions.
    const Tabel t = make();
    testing::TempFolder folder;
    folder.write(
        "penampang.csv",
        std::string("nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy\n") +
            t.row + "\n");
    const PermukaanRencana s(t.hasil);
    std::mt19937_64 rng(42);
    const double Mmax = 1.3 * s.momenPada(0.3 * s.phiPnMax(), 0).value_or(500);
    std::uniform_real_distribution<double> P(1.3 * s.phiPnTarik(), 1.3 * s.phiPnMax());
    std::uniform_real_distribution<double> M(-Mmax, Mmax);
    std::string loads = "nama,Pu,Mux,Muy\n";
    for (int i = 0; i < 10000; ++i)
        loads += "b" + std::to_string(i) + "," + std::to_string(P(rng)) + "," +
                 std::to_string(M(rng)) + "," + std::to_string(M(rng)) + "\n";
    folder.write("beban.csv", loads);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    // The child's standard output is discarded, so its table does not mix with the benchmark's own
    // report; standard error stays visible.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const char* program = KOLOM_BENCH_BATCH_EXE;
    // The file names are relative and resolve through the directory change above. The part after
    // the colon must equal the first field of the row, and aturan must name the rule that make
    // computed with.
    char* argv[] = {const_cast<char*>(program),
                    const_cast<char*>("--penampang"),
                    const_cast<char*>("penampang.csv:kolom"),
                    const_cast<char*>("--aturan"),
                    const_cast<char*>(aturan),
                    const_cast<char*>("--loads"),
                    const_cast<char*>("beban.csv"),
                    nullptr};
    bench::spawnEach(state, argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
}

// Wall time is the measure, because the work happens in the child and the CPU time of this process
// would hardly show it.
BENCHMARK_CAPTURE(penampang, worked, workedRow, "SNI2847-2019")
    ->Name("process/penampang-sni_worked-10000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(penampang, bars52, bars52Row, "SNI2847-2019")
    ->Name("process/penampang-sni_52bars-10000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(penampang, spiral16, circleRow, "ACI318-19")
    ->Name("process/penampang-aci_spiral16-10000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_CAPTURE(spawnIn, trivial, KOLOM_BENCH_TRIVIAL_EXE)
    ->Name("process/trivial")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(spawnIn, batch, KOLOM_BENCH_BATCH_EXE)
    ->Name("process/batch-worked")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace kolom
