// kolom-batch: the recalculation of the current folder's "default.txt" without a window.

#include "app/batch.h"
#include "app/locale_style.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** /*argv*/) {
    if (argc > 1) {
        std::fputs(
            "Pemakaian: kolom-batch (tanpa argumen; membaca default.txt di folder saat ini)\n",
            stderr);
        return 2;
    }
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    if (ec) {
        std::fprintf(stderr, "Folder kerja tidak dapat dibaca: %s\n", ec.message().c_str());
        return 1;
    }
    const kolom::BatchOutcome outcome =
        kolom::runBatch(folder, kolom::numberStyleFrom(QLocale::system()));
    for (const std::string& m : outcome.messages)
        std::fprintf(stderr, "%s\n", m.c_str());
    return outcome.exitCode;
}
