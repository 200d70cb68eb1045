// The replacement of both files, flushed to the device, and the start-up's read
// of "default.txt", also of a file far beyond its bound.

#include "recalc/recalculation.h"
#include "report/kolom_out.h"
#include "storage/beban_file.h"
#include "storage/default_file.h"
#include "storage/file_io.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace kolom {
namespace {

// A new temporary folder for each object, removed with its content at the end of the scope.
// Copying is off, since two owners would remove the same folder.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kolom-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X in place, which is why the pattern is a
        // writable string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        // With an error code, a failed removal is dropped instead of thrown out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void replaceBoth(benchmark::State& state) {
    const BenchFolder folder;
    // Rendered once before the loop, so the time covers the replacement and neither the
    // calculation nor the text.
    const std::vector<FileContent> files =
        renderFiles(Hitung(builtInDefaults()), NumberStyle::reference(), folder.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(replaceAllOrNothing(files));
}

void loadWorked(benchmark::State& state) {
    const BenchFolder folder;
    replaceEachFile({{folder.path() / DEFAULT_FILE_NAME, saveData(builtInDefaults())}});
    for (auto _ : state)
        benchmark::DoNotOptimize(loadDefaultFile(folder.path()));
}

// A sparse gigabyte: only the bound is read.
void loadHuge(benchmark::State& state) {
    const BenchFolder folder;
    const std::filesystem::path file = folder.path() / DEFAULT_FILE_NAME;
    replaceEachFile({{file, saveData(builtInDefaults())}});
    // Growing the file appends zeros after the valid text, up to 1,073,741,824 bytes.
    std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadDefaultFile(folder.path()));
}

// 100,000 loads as the window writes them: the whole parse, and its number cells alone.
std::string manyLoads() {
    std::string text = "nama,Pu,Mu\r\n";
    // The first row is G1,-2000.000000,-600.250000 and the second G2,-1999.928700,118.750000, as
    // 7919 % 1200 is 719. The largest product, 99999 * 7919 = 791,892,081, still fits a 32-bit
    // int.
    for (int i = 0; i < 100000; ++i)
        text += "G" + std::to_string(i + 1) + "," + std::to_string(-2000 + 0.0713 * i) + "," +
                std::to_string(((i * 7919) % 1200) - 600.25) + "\r\n";
    return text;
}

void parseLoads(benchmark::State& state) {
    const std::string text = manyLoads();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseBebanCsv(text));
    // One iteration parses the whole list, so the rate is reported in loads per second.
    state.SetItemsProcessed(state.iterations() * 100000);
}

void parseLoadNumbers(benchmark::State& state) {
    std::vector<std::string> cells;
    for (int i = 0; i < 100000; ++i)
        cells.push_back(std::to_string(-2000 + 0.0713 * i));
    // An iteration is all 100,000 cells. They are the Pu column alone, while parseLoads meets two
    // numbers a row.
    for (auto _ : state)
        for (const std::string& c : cells)
            benchmark::DoNotOptimize(parseLoadNumber(c));
    state.SetItemsProcessed(state.iterations() * 100000);
}

BENCHMARK(parseLoads)->Name("storage/parse-100000-loads")->Unit(benchmark::kMillisecond);
BENCHMARK(parseLoadNumbers)->Name("storage/parse-100000-numbers")->Unit(benchmark::kMillisecond);
BENCHMARK(replaceBoth)->Name("storage/replace-both")->Unit(benchmark::kMillisecond);
BENCHMARK(loadWorked)->Name("storage/load-default")->Unit(benchmark::kMicrosecond);
BENCHMARK(loadHuge)->Name("storage/load-1GiB-sparse")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kolom
