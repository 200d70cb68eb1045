// The progress line of a long batch run: only on a terminal, only after a second, redrawn
// at most ten times a second, and erased at the end.

#include "app/progress.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kolom {
namespace {

using std::chrono::milliseconds;

struct ProgressRun {
    const char* what;
    bool terminal;
    std::vector<int> at; // ms since the start when each item is done
    std::string want;
};

std::string shown(const ProgressRun& run) {
    const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    auto now = start;
    std::string out;
    {
        TerminalProgress progress(
            "Memeriksa beban", run.at.size(), run.terminal, [&] { return now; },
            [&](std::string_view text) { out += text; });
        for (std::size_t i = 0; i < run.at.size(); ++i) {
            now = start + milliseconds(run.at[i]);
            progress(i + 1);
        }
    }
    return out;
}

TEST(TerminalProgress, ShowsALongRunOnATerminalAndLeavesNothingBehind) {
    const std::string clear = "\033[K";
    const ProgressRun runs[] = {
        {"a short run", true, {100, 500, 999}, ""},
        {"a long run, not on a terminal", false, {500, 1500, 3000, 4000}, ""},
        {"a long run",
         true,
         {500, 1000, 1050, 1100, 1250, 1300},
         "\rMemeriksa beban: 2/6 (33 %)" + clear + "\rMemeriksa beban: 4/6 (66 %)" + clear +
             "\rMemeriksa beban: 5/6 (83 %)" + clear + "\rMemeriksa beban: 6/6 (100 %)" + clear +
             "\r" + clear},
        {"the last item is always shown",
         true,
         {1200, 1210},
         "\rMemeriksa beban: 1/2 (50 %)" + clear + "\rMemeriksa beban: 2/2 (100 %)" + clear + "\r" +
             clear},
    };
    for (const ProgressRun& r : runs) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(shown(r), r.want);
    }
}

} // namespace
} // namespace kolom
