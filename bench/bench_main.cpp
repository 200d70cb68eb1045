// Benchmarks of the engine, the report and, when built with the window, the
// window's start-up and recalculation, offscreen.

#include <benchmark/benchmark.h>

#ifdef KOLOM_BENCH_WITH_UI
#include <QApplication>
#include <QLocale>
#endif

int main(int argc, char** argv) {
#ifdef KOLOM_BENCH_WITH_UI
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
