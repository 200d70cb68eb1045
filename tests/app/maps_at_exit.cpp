// Preloaded into a program under test: at its exit, copies /proc/self/maps to the file
// named by KOLOM_MAPS_FILE, so that a test sees every library the run had loaded.

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((destructor)) void copyMaps() {
    const char* target = std::getenv("KOLOM_MAPS_FILE");
    if (!target)
        return;
    std::FILE* in = std::fopen("/proc/self/maps", "r");
    std::FILE* out = std::fopen(target, "w");
    if (in && out) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
            std::fwrite(buf, 1, n, out);
    }
    if (in)
        std::fclose(in);
    if (out)
        std::fclose(out);
}

} // namespace
