#pragma once
// The progress of a long batch run on standard error. Nothing appears unless standard error
// is a terminal and the run has taken longer than a second; then one line, redrawn in place
// at most ten times a second and erased when the run ends, so that the messages and the CSV
// after it stand alone.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kolom {

class TerminalProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Write = std::function<void(std::string_view)>;

    // On standard error, when it is a terminal.
    TerminalProgress(std::string what, std::size_t total);
    TerminalProgress(std::string what, std::size_t total, bool terminal, Clock clock, Write write);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // After each item: `done` of the total are finished.
    void operator()(std::size_t done);

    static constexpr std::chrono::milliseconds DELAY{1000};
    static constexpr std::chrono::milliseconds INTERVAL{100};

private:
    std::string what_;
    std::size_t total_;
    bool terminal_;
    Clock clock_;
    Write write_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point shownAt_;
    bool shown_ = false;
};

} // namespace kolom
