// A building in one run: 30 storeys × 40 columns × 30 combinations × 2 stations (72,000
// biaxial loads under SNI 2847:2019, five section types), read, checked on threads over the
// columns and written; the read of a 10,000-row XLSX force table; the whole process.

#include "app/proyek.h"
#include "storage/gaya_tabel.h"
#include "storage/proyek.h"

#include "spawn.h"
#include "temp_folder.h"
#include "xlsx_tabel.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <string>

namespace kolom {
namespace {

// Their product with the two stations is 30 · 40 · 30 · 2 = 72,000. The benchmark names carry that
// number as text, so they must follow any change here.
constexpr int LANTAI = 30, KOLOM = 40, KOMBINASI = 30, JENIS = 5;

// The types grow with t: K1 is 400 × 600 with 4 × 4 bars, K2 500 × 700 with 5 × 5, K5 800 × 1000
// with 4 × 8. Five different sections mean five surfaces to build.
std::string penampangCsv() {
    std::string s = "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy\n";
    for (int t = 0; t < JENIS; ++t)
        s += "K" + std::to_string(t + 1) + ",persegi," + std::to_string(400 + 100 * t) + "," +
             std::to_string(600 + 100 * t) + ",,50,50,,22," + std::to_string(4 + t % 2) + "," +
             std::to_string(4 + t) + ",,,,,30,420\n";
    return s;
}

// The type shifts by one from column to column and from storey to storey: C1 of Story1 is K3, C4
// is K1. Each storey thus uses every type eight times, and the names must be those penampangCsv
// writes.
std::string kolomCsv() {
    std::string s = "lantai,label,penampang\n";
    for (int l = 1; l <= LANTAI; ++l)
        for (int c = 1; c <= KOLOM; ++c)
            s += "Story" + std::to_string(l) + ",C" + std::to_string(c) + ",K" +
                 std::to_string(1 + (c + l) % JENIS) + "\n";
    return s;
}

// Rows of the force table; `rows` caps their number.
std::string gayaCsv(std::size_t rows = std::size_t(-1)) {
    std::string s = "TABLE:  Element Forces - Columns\n"
                    "Story,Column,Unique Name,Output Case,Case Type,Step Type,Station,P,V2,V3,T,"
                    "M2,M3\n,,,,,,m,kN,kN,kN,kN-m,kN-m,kN-m\n";
    // The cap is tested in the innermost loop alone; once it is reached the outer loops run on
    // without adding rows. The default is the largest size_t, so all 72,000 are written. A cap of
    // 10,000 ends at Story5, C7, COMB20, second station.
    std::size_t n = 0;
    for (int l = 1; l <= LANTAI; ++l)
        for (int c = 1; c <= KOLOM; ++c)
            for (int k = 1; k <= KOMBINASI; ++k)
                for (int st = 0; st < 2 && n < rows; ++st, ++n) {
                    // The axial force shrinks as the storey number rises: for C1 under COMB1 it is
                    // −1470 at Story1 and −310 at Story30.
                    const double P = -(300.0 + 40 * (LANTAI - l) + 7 * k + 3 * c);
                    // Both moments change sign between the stations and are opposite to each
                    // other: Story1, C1, COMB1 has M3 = 30 and M2 = −9 at station 0, then −30 and
                    // 9 at 3.5.
                    const double M3 = (st == 0 ? 1 : -1) * (20.0 + 9 * k + c % 7);
                    const double M2 = (st == 0 ? -1 : 1) * (5.0 + 3 * k + l % 5);
                    s += "Story" + std::to_string(l) + ",C" + std::to_string(c) + ",1,COMB" +
                         std::to_string(k) + ",Combination,," + (st == 0 ? "0" : "3.5") + "," +
                         std::to_string(P) + ",1,1,0," + std::to_string(M2) + "," +
                         std::to_string(M3) + "\n";
                }
    return s;
}

void tulisProyek(const testing::TempFolder& f) {
    f.write("penampang.csv", penampangCsv());
    f.write("kolom.csv", kolomCsv());
    f.write("gaya.csv", gayaCsv());
}

// Read, check and write, in process.
void building(benchmark::State& state) {
    testing::TempFolder f;
    tulisProyek(f);
    PermintaanProyek r;
    r.folder = f.path();
    for (auto _ : state) {
        const ProyekOutcome out = runProyek(r);
        // Only exit code 1 stops the benchmark; a run with another code is timed like any other.
        // SkipWithError does not leave the loop itself, hence the break.
        if (out.exitCode == 1) {
            state.SkipWithError(out.messages.empty() ? "refused" : out.messages[0].c_str());
            break;
        }
    }
    state.counters["loads"] = LANTAI * KOLOM * KOMBINASI * 2;
}

// The folder read and its rows matched to the columns, without the check.
void load(benchmark::State& state) {
    testing::TempFolder f;
    tulisProyek(f);
    for (auto _ : state)
        benchmark::DoNotOptimize(muatProyek(f.path()));
}

// The check alone: the surfaces of the five types and every load.
void check(benchmark::State& state) {
    testing::TempFolder f;
    tulisProyek(f);
    // Read once before the loop, so neither the disk nor the parsing counts; m owns the project
    // that each check refers to.
    const MuatProyek m = muatProyek(f.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(periksaProyek(*m.proyek));
}

// The two tables' texts.
void render(benchmark::State& state) {
    testing::TempFolder f;
    tulisProyek(f);
    const MuatProyek m = muatProyek(f.path());
    // The check is done once beforehand, so the loop times nothing but the making of the two
    // texts.
    const HasilProyek h = periksaProyek(*m.proyek);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hasilCsv(*m.proyek, h));
        benchmark::DoNotOptimize(ringkasanCsv(*m.proyek, h));
    }
}

void xlsx10000(benchmark::State& state) {
    // The workbook is built in memory before the loop, so the timing covers its reading and not
    // its making.
    const std::string bytes =
        testing::bukuKerja({{"Element Forces - Columns", testing::barisDariCsv(gayaCsv(10000))}});
    for (auto _ : state) {
        const TabelGaya t = bacaTabelGaya(bytes, FormatTabel::Xlsx, {}, "gaya.xlsx");
        // A reader that dropped rows would look faster; the count turns that into an error instead
        // of a good time.
        if (t.baris.size() != 10000) {
            state.SkipWithError("rows lost");
            break;
        }
        benchmark::DoNotOptimize(t);
    }
}

void csv72000(benchmark::State& state) {
    const std::string text = gayaCsv();
    for (auto _ : state)
        benchmark::DoNotOptimize(bacaTabelGaya(text, FormatTabel::Csv, {}, "gaya.csv"));
}

#ifdef KOLOM_BENCH_WITH_UI
// kolom-batch --proyek from the fork to the exit.
void process(benchmark::State& state) {
    testing::TempFolder f;
    tulisProyek(f);
    // argv points into this string, so it must live until the last spawn.
    const std::string dir = f.path().string();
    char* argv[] = {const_cast<char*>(KOLOM_BENCH_BATCH_EXE), const_cast<char*>("--proyek"),
                    const_cast<char*>(dir.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    bench::spawnEach(state, argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(process)->Name("process/proyek-72000")->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

// Wall time, since the check spreads over threads and the CPU time of the main thread would leave
// out the workers.
BENCHMARK(building)->Name("proyek/72000")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(load)->Name("proyek/load-72000")->Unit(benchmark::kMillisecond);
BENCHMARK(check)->Name("proyek/check-72000")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(render)->Name("proyek/render-72000")->Unit(benchmark::kMillisecond);
BENCHMARK(xlsx10000)->Name("proyek/xlsx-10000")->Unit(benchmark::kMillisecond);
BENCHMARK(csv72000)->Name("proyek/csv-72000")->Unit(benchmark::kMillisecond);

} // namespace kolom
