#include "app/batch_qt.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kolom {

namespace {

std::string variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

LocaleEnvironment LocaleEnvironment::current() {
    return LocaleEnvironment{variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG"),
                             variable("LANGUAGE")};
}

bool meansCLocale(const LocaleEnvironment& e) noexcept {
    const std::string& name = !e.lcAll.empty()        ? e.lcAll
                              : !e.lcMessages.empty() ? e.lcMessages
                                                      : e.lang;
    if (name.empty() || name == "C" || name == "POSIX")
        return true;
    return name.size() > 2 && name.compare(0, 2, "C.") == 0 && e.language.empty();
}

BatchQt::BatchQt() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path here = ec ? std::filesystem::path(".") : self.parent_path();
    std::vector<std::filesystem::path> candidates{here / BATCH_QT_LIBRARY,
                                                  here / KOLOM_PLUGIN_FROM_BIN / BATCH_QT_LIBRARY};
    std::string reasons;
    for (const std::filesystem::path& p : candidates) {
        if (!std::filesystem::exists(p, ec))
            continue;
        handle_ = ::dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_)
            break;
        const char* why = ::dlerror();
        reasons = why ? why : "";
    }
    if (handle_) {
        style_ = reinterpret_cast<BatchQtStyle>(::dlsym(handle_, BATCH_QT_STYLE));
        export_ = reinterpret_cast<BatchQtExport>(::dlsym(handle_, BATCH_QT_EXPORT));
        if (style_ && export_)
            return;
        ::dlclose(handle_);
        handle_ = nullptr;
        reasons = "isinya tidak lengkap";
    }
    error_ = std::string("Pustaka \"") + BATCH_QT_LIBRARY +
             "\" tidak dapat dimuat; diagram, PDF dan gaya angka lokal memerlukannya" +
             (reasons.empty() ? std::string(" (tidak ditemukan di samping program maupun "
                                            "di folder pustakanya).")
                              : " (" + reasons + ").");
}

BatchQt::~BatchQt() {
    // The library stays mapped: Qt registers exit handlers of its own.
}

NumberStyle BatchQt::numberStyle() const {
    NumberStyle s = NumberStyle::reference();
    if (style_)
        style_(&s);
    return s;
}

int BatchQt::runExport(const BatchRequest& request, int argc, char** argv) const {
    return export_ ? export_(&request, argc, argv) : 1;
}

SystemStyle systemNumberStyle() {
    if (meansCLocale(LocaleEnvironment::current()))
        return {NumberStyle::reference(), {}};
    const BatchQt qt;
    if (!qt.loaded())
        return {std::nullopt, qt.error()};
    return {qt.numberStyle(), {}};
}

} // namespace kolom
