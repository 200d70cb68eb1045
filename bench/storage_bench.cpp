// The replacement of both files, flushed to the device, and the start-up's read
// of "default.txt", also of a file far beyond its bound; the memory that reading
// a load list of the largest size takes.

#include "recalc/recalculation.h"
#include "report/kolom_out.h"
#include "storage/beban_file.h"
#include "storage/default_file.h"
#include "storage/file_io.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kolom {
namespace {

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kolom-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~BenchFolder() {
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
    std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadDefaultFile(folder.path()));
}

// A line of /proc/self/status in KiB, e.g. "VmHWM".
long statusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0) {
            std::istringstream rest(line.substr(key.size() + 1));
            long kib = 0;
            rest >> kib;
            return kib;
        }
    }
    return 0;
}

// Reads a load list of the largest size in a child process of its own and reports
// the growth of the child's peak resident memory over what it had before the read.
void readLargestList(benchmark::State& state, const std::string& content) {
    const BenchFolder folder;
    const std::filesystem::path file = folder.path() / BEBAN_FILE_NAME;
    std::ofstream(file, std::ios::binary) << content;
    double growth = 0;
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const long before = statusKiB("VmRSS");
            const BebanRead read = readBebanFile(file);
            benchmark::DoNotOptimize(read);
            const long peak = statusKiB("VmHWM") - before;
            [[maybe_unused]] const ssize_t n = ::write(fds[1], &peak, sizeof peak);
            ::_exit(0);
        }
        ::close(fds[1]);
        long peak = 0;
        if (::read(fds[0], &peak, sizeof peak) != sizeof peak)
            state.SkipWithError("no report from the child");
        ::close(fds[0]);
        ::waitpid(pid, nullptr, 0);
        growth = static_cast<double>(peak) * 1024;
    }
    state.counters["peak_growth_MiB"] = growth / (1024 * 1024);
    state.counters["times_input"] = growth / static_cast<double>(content.size());
}

std::string commaLines() {
    std::string s;
    s.reserve(MAX_BEBAN_BYTES);
    while (s.size() + 2 <= MAX_BEBAN_BYTES)
        s += ",\n";
    return s;
}

std::string longNames() {
    std::string s = "nama,Pu,Mu\n";
    const std::string name(600, 'x');
    for (std::size_t i = 0; i < MAX_BEBAN; ++i)
        s += name + std::to_string(i) + "," + std::to_string(i % 3000) + ",125.5\n";
    return s;
}

std::string oneCell() {
    std::string s = "nama,Pu,Mu\nA,";
    s.append(MAX_BEBAN_BYTES - s.size() - 3, '1');
    return s + ",1\n";
}

BENCHMARK_CAPTURE(readLargestList, commas, commaLines())
    ->Name("storage/read-beban-64MiB-commas")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(readLargestList, names, longNames())
    ->Name("storage/read-beban-100000-long-names")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(readLargestList, cell, oneCell())
    ->Name("storage/read-beban-64MiB-cell")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// 100,000 loads as the window writes them: the whole parse, and its number cells alone.
std::string manyLoads() {
    std::string text = "nama,Pu,Mu\r\n";
    for (int i = 0; i < 100000; ++i)
        text += "G" + std::to_string(i + 1) + "," + std::to_string(-2000 + 0.0713 * i) + "," +
                std::to_string(((i * 7919) % 1200) - 600.25) + "\r\n";
    return text;
}

void parseLoads(benchmark::State& state) {
    const std::string text = manyLoads();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseBebanCsv(text));
    state.SetItemsProcessed(state.iterations() * 100000);
}

void parseLoadNumbers(benchmark::State& state) {
    std::vector<std::string> cells;
    for (int i = 0; i < 100000; ++i)
        cells.push_back(std::to_string(-2000 + 0.0713 * i));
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
