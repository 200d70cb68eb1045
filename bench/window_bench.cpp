// The window's recalculation on the button and its whole start-up, offscreen.

#include "storage/default_file.h"
#include "ui/form1.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace kolom {
namespace {

// A fresh working folder holding "default.txt" for the record, removed afterwards.
class BenchFolder {
public:
    explicit BenchFolder(const DataKolom& d) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kolom-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        std::ofstream(path_ / DEFAULT_FILE_NAME, std::ios::binary) << saveData(d);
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

std::unique_ptr<Form1> openWindow(const std::filesystem::path& folder) {
    auto w = std::make_unique<Form1>(NumberStyle::reference(), folder);
    w->setMessageHook([](const QString&, const QString&) {});
    w->startUp();
    w->show();
    QApplication::processEvents();
    return w;
}

void clickLargest(benchmark::State& state) {
    DataKolom d = builtInDefaults();
    d.ny = 100;
    d.nTambahan = 22;
    const BenchFolder folder(d);
    const std::unique_ptr<Form1> w = openWindow(folder.path());
    for (auto _ : state) {
        w->command1()->click();
        QApplication::processEvents(); // the repaint of pictures and grid
    }
}

void startup(benchmark::State& state) {
    const BenchFolder folder(builtInDefaults());
    for (auto _ : state) {
        std::unique_ptr<Form1> w = openWindow(folder.path());
        benchmark::DoNotOptimize(w.get());
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(clickLargest)
    ->Name("window/click-largest")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(startup)
    ->Name("window/startup")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace kolom
