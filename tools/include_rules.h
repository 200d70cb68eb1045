#pragma once
// Which folder of the source tree may include which. The libraries stack up as
// engine ← report ← storage, draw ← recalc ← ui ← app: a folder includes its own
// headers, those of the folders below it and the standard library (with POSIX);
// Qt only in ui/ and app/ and their tests; the test and benchmark libraries only
// in the tests and the benchmarks.

#include <filesystem>
#include <string>
#include <vector>

namespace kolom::tools {

struct WrongInclude {
    std::filesystem::path file; // relative to the checked root
    int line = 0;
    std::string included;
    std::string reason;
};

struct IncludeCheck {
    int filesChecked = 0;
    std::vector<WrongInclude> wrong; // in the order of the files' paths, then lines
};

// Every C++ source and header under `root`, except in build folders and hidden ones.
IncludeCheck checkIncludes(const std::filesystem::path& root);

// "file:line: reason" for one wrong include.
std::string describe(const WrongInclude& w);

} // namespace kolom::tools
