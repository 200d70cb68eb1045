/*
 * Draws a single status line through a writer and clock passed in: the two-argument constructor
 * binds them to standard error and the steady clock, each call decides from the elapsed time
 * whether to draw, and the destructor wipes a line that was drawn.
 */
#include "app/progress.h"

#include <cstdio>
#include <unistd.h>

namespace kolom {

TerminalProgress::TerminalProgress(std::string what, std::size_t total)
    : TerminalProgress(
          std::move(what), total, ::isatty(STDERR_FILENO) == 1,
          [] { return std::chrono::steady_clock::now(); },
          [](std::string_view text) {
              std::fwrite(text.data(), 1, text.size(), stderr);
              std::fflush(stderr);
          }) {}

TerminalProgress::TerminalProgress(std::string what, std::size_t total, bool terminal, Clock clock,
                                   Write write)
    : what_(std::move(what)), total_(total), terminal_(terminal), clock_(std::move(clock)),
      write_(std::move(write)) {
    if (terminal_)
        start_ = clock_();
}

TerminalProgress::~TerminalProgress() {
    // Back to the start of the line, which is cleared to its end.
    if (shown_)
        write_("\r\033[K");
}

void TerminalProgress::operator()(std::size_t done) {
    if (!terminal_)
        return;
    const auto now = clock_();
    // The last item skips the interval test, so a line past DELAY ends at 100 %.
    if (now - start_ < DELAY || (shown_ && now - shownAt_ < INTERVAL && done < total_))
        return;
    const unsigned percent = total_ == 0 ? 100u : static_cast<unsigned>(done * 100 / total_);
    // The closing escape clears what a longer earlier text left behind.
    write_("\r" + what_ + ": " + std::to_string(done) + "/" + std::to_string(total_) + " (" +
           std::to_string(percent) + " %)\033[K");
    shown_ = true;
    shownAt_ = now;
}

} // namespace kolom
