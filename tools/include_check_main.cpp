// kolom-include-check ROOT: fails when a file of the source tree under ROOT
// includes a header its folder may not include.

#include "tools/include_rules.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kolom-include-check SOURCE-ROOT\n");
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(argv[1], ec)) {
        std::fprintf(stderr, "kolom-include-check: %s is no folder\n", argv[1]);
        return 2;
    }
    const kolom::tools::IncludeCheck check = kolom::tools::checkIncludes(argv[1]);
    for (const kolom::tools::WrongInclude& w : check.wrong)
        std::fprintf(stderr, "%s\n", kolom::tools::describe(w).c_str());
    if (!check.wrong.empty()) {
        std::fprintf(stderr, "include check: %zu wrong includes in %d files\n", check.wrong.size(),
                     check.filesChecked);
        return 1;
    }
    std::printf("include check: %d files, every include allowed\n", check.filesChecked);
    return 0;
}
