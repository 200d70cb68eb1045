// The window's recalculation on the button and its whole start-up, offscreen,
// and a long run of clicks with the resident memory it ends with.

#include "fixtures.h"
#include "storage/beban_file.h"
#include "storage/default_file.h"
#include "temp_folder.h"
#include "ui/beban_dialog.h"
#include "ui/beban_model.h"
#include "ui/form1.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace kolom {
namespace {

// A fresh working folder holding "default.txt" for the record, removed afterwards.
struct BenchFolder : testing::TempFolder {
    explicit BenchFolder(const DataKolom& d) { write(std::string(DEFAULT_FILE_NAME), saveData(d)); }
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
    const BenchFolder folder(testing::largestCase());
    const std::unique_ptr<Form1> w = openWindow(folder.path());
    for (auto _ : state) {
        w->command1()->click();
        QApplication::processEvents(); // the repaint of pictures and grid
    }
}

void startup(benchmark::State& state) {
    const BenchFolder folder(testing::workedExample());
    for (auto _ : state) {
        std::unique_ptr<Form1> w = openWindow(folder.path());
        benchmark::DoNotOptimize(w.get());
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// A working folder with the worked example and 100,000 listed loads around its curve.
class ListFolder : public BenchFolder {
public:
    ListFolder() : BenchFolder(testing::workedExample()) {
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> P(-2000, 5000);
        std::uniform_real_distribution<double> M(-600, 600);
        std::vector<Beban> loads(MAX_BEBAN);
        for (std::size_t i = 0; i < loads.size(); ++i) {
            loads[i].nama = "G" + std::to_string(i + 1);
            loads[i].Pu = P(rng);
            loads[i].Mu = M(rng);
        }
        writeBebanFile(path() / BEBAN_FILE_NAME, loads);
    }
};

std::unique_ptr<MainWindow> openMainWindow(const std::filesystem::path& folder) {
    auto w = std::make_unique<MainWindow>(NumberStyle::reference(), folder);
    w->setMessageHook([](const QString&, const QString&) {});
    w->form()->setMessageHook([](const QString&, const QString&) {});
    w->startUp();
    w->show();
    QApplication::processEvents();
    return w;
}

// The button with 100,000 listed loads: recalculation, every load checked again, the
// markers and the status line.
void clickWithList(benchmark::State& state) {
    const ListFolder folder;
    const std::unique_ptr<MainWindow> w = openMainWindow(folder.path());
    for (auto _ : state) {
        w->form()->command1()->click();
        QApplication::processEvents();
    }
}

// The open dialog with 100,000 loads: a jump to the end of the table and a sort by ratio.
void scrollAndSortList(benchmark::State& state) {
    const ListFolder folder;
    const std::unique_ptr<MainWindow> w = openMainWindow(folder.path());
    w->openLoadDialog();
    QApplication::processEvents();
    QTableView* t = w->loadDialog()->table();
    bool descending = false;
    for (auto _ : state) {
        t->verticalScrollBar()->setValue(descending ? 0 : t->verticalScrollBar()->maximum());
        QApplication::processEvents();
        t->sortByColumn(BebanModel::ColRadial,
                        descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QApplication::processEvents();
        descending = !descending;
    }
}

// A load chosen in the open dialog with 100,000 loads: the diagram drawn again with its ring.
void chooseLoad(benchmark::State& state) {
    const ListFolder folder;
    const std::unique_ptr<MainWindow> w = openMainWindow(folder.path());
    w->openLoadDialog();
    QApplication::processEvents();
    QTableView* t = w->loadDialog()->table();
    int row = 0;
    for (auto _ : state) {
        t->selectRow(row);
        QApplication::processEvents();
        row = (row + 997) % MAX_BEBAN;
    }
}

// Resident memory now, in bytes.
double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

benchmark::Counter bytes(double value) {
    return benchmark::Counter(value, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

// 10,000 clicks, typing the worked example and the largest input (ny = 100,
// nTambahan = 22) in turn; what stays resident after the first 1,000 should
// not grow over the other 9,000.
void longRun(benchmark::State& state) {
    constexpr int CLICKS = 10000;
    constexpr int FIRST = 1000;
    const BenchFolder folder(testing::workedExample());
    const std::unique_ptr<Form1> w = openWindow(folder.path());
    double afterFirst = 0;
    double afterAll = 0;
    for (auto _ : state) {
        for (int i = 0; i < CLICKS; ++i) {
            const bool large = i % 2 != 0;
            w->textField(Field::ny)->setText(large ? "100" : "4");
            w->textField(Field::nTambahan)->setText(large ? "22" : "2");
            w->command1()->click();
            QApplication::processEvents();
            if (i + 1 == FIRST)
                afterFirst = residentBytes();
        }
        afterAll = residentBytes();
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["rss_after_1000"] = bytes(afterFirst);
    state.counters["rss_after_10000"] = bytes(afterAll);
    state.counters["rss_growth"] = bytes(afterAll - afterFirst);
    state.counters["rss_peak"] = bytes(static_cast<double>(usage.ru_maxrss) * 1024);
    state.counters["clicks"] = CLICKS;
}

BENCHMARK(clickLargest)
    ->Name("window/click-largest")
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);
BENCHMARK(startup)
    ->Name("window/startup")
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);
BENCHMARK(clickWithList)
    ->Name("window/click-100000-loads")
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);
BENCHMARK(scrollAndSortList)
    ->Name("window/scroll-sort-100000-loads")
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);
BENCHMARK(chooseLoad)->Name("window/choose-load-100000-loads")->Unit(benchmark::kMillisecond);
BENCHMARK(longRun)->Name("window/long-run")->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace kolom
