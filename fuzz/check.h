#pragma once
// A disagreement found by a fuzz target: print what differs and abort, so that
// libFuzzer keeps the input as a crash.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kolom::fuzz {

[[noreturn]] inline void disagree(std::string_view what, std::string_view got,
                                  std::string_view expected) {
    std::fprintf(stderr, "DISAGREEMENT: %.*s\n  got:      [%.*s]\n  expected: [%.*s]\n",
                 static_cast<int>(what.size()), what.data(), static_cast<int>(got.size()),
                 got.data(), static_cast<int>(expected.size()), expected.data());
    std::abort();
}

inline void require(bool ok, std::string_view what) {
    if (!ok)
        disagree(what, "false", "true");
}

} // namespace kolom::fuzz
