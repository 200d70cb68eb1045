/*
 * Settles the number style of the system and gives access to the Qt part of the program, a library
 * opened at run time. systemNumberStyle tries the cheap ways first: the C locale, then a built-in
 * table, and only then a BatchQt object that loads the library. The constructor of BatchQt looks
 * for the file, opens it and fetches two functions by name; if any of this fails, the object holds
 * an error text instead. Callers should therefore ask loaded() before they use it.
 */
#include "app/batch_qt.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

namespace kolom {

namespace {

// An unset variable and an empty one give the same empty text, and the locale rules below treat
// them alike.
std::string variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

LocaleEnvironment LocaleEnvironment::current() {
    return LocaleEnvironment{variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG"),
                             variable("LANGUAGE"), variable("LC_NUMERIC")};
}

// The first name that isn't empty decides, in the order LC_ALL, LC_MESSAGES, LANG. Plain "C",
// "POSIX" or no name at all count whatever LANGUAGE says, but "C.UTF-8" counts only while LANGUAGE
// is empty.
bool meansCLocale(const LocaleEnvironment& e) noexcept {
    const std::string& name = !e.lcAll.empty()        ? e.lcAll
                              : !e.lcMessages.empty() ? e.lcMessages
                                                      : e.lang;
    if (name.empty() || name == "C" || name == "POSIX")
        return true;
    return name.size() > 2 && name.compare(0, 2, "C.") == 0 && e.language.empty();
}

namespace {

struct LocaleEntry {
    const char* name;
    bool c; // Qt reads the name as the C locale
    NumberStyle style;
};

// Sorted by name, as the generator writes it.
const LocaleEntry LOCALES[] = {
#include "app/locale_table.inc"
};

} // namespace

// Answers only where one table row surely fits, and otherwise returns nothing so that Qt decides.
std::optional<NumberStyle> tableNumberStyle(const LocaleEnvironment& e) {
    const std::string& messages = !e.lcAll.empty()        ? e.lcAll
                                  : !e.lcMessages.empty() ? e.lcMessages
                                                          : e.lang;
    const std::string& numeric = !e.lcAll.empty()       ? e.lcAll
                                 : !e.lcNumeric.empty() ? e.lcNumeric
                                                        : e.lang;
    // A row stands for a single name, so messages and numbers must agree on it; names with an "@"
    // modifier are left to Qt.
    if (messages != numeric || messages.find('@') != std::string::npos)
        return std::nullopt;
    // "id_ID.UTF-8" is looked up as "id_ID"; without a dot the whole name is taken.
    const std::string name = messages.substr(0, messages.find('.'));
    if (name.empty())
        return std::nullopt;
    // LANGUAGE may list several names, as in "id_ID:en". Its first must be the same locale, with
    // or without the encoding.
    const std::string first = e.language.substr(0, e.language.find(':'));
    if (!e.language.empty() && first != name && first != messages)
        return std::nullopt;
    const auto* end = std::end(LOCALES);
    // The binary search relies on the table being sorted in strcmp order. It returns the first row
    // not less than name, hence the test for equality afterwards.
    const auto* at = std::lower_bound(std::begin(LOCALES), end, name,
                                      [](const LocaleEntry& x, const std::string& n) {
                                          return std::strcmp(x.name, n.c_str()) < 0;
                                      });
    if (at == end || name != at->name)
        return std::nullopt;
    return at->c ? NumberStyle::reference() : at->style;
}

BatchQt::BatchQt() {
    std::error_code ec;
    // The link gives the program's real location, whatever the current folder is; if it can't be
    // read, the search starts from ".".
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path here = ec ? std::filesystem::path(".") : self.parent_path();
    std::vector<std::filesystem::path> candidates{here / BATCH_QT_LIBRARY,
                                                  here / KOLOM_PLUGIN_FROM_BIN / BATCH_QT_LIBRARY};
    std::string reasons;
    for (const std::filesystem::path& p : candidates) {
        // A missing file leaves reasons empty, which later selects the "not found" wording; a file
        // that exists but fails to load leaves its own reason, the last one winning.
        if (!std::filesystem::exists(p, ec))
            continue;
        // RTLD_NOW makes unresolved symbols fail here and not in the middle of an export.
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
    // Starting from the reference style keeps the result defined when there is no function to fill
    // it in.
    NumberStyle s = NumberStyle::reference();
    if (style_)
        style_(&s);
    return s;
}

int BatchQt::runExport(const BatchRequest& request, int argc, char** argv) const {
    return export_ ? export_(&request, argc, argv) : 1;
}

SystemStyle systemNumberStyle() {
    const LocaleEnvironment env = LocaleEnvironment::current();
    if (meansCLocale(env))
        return {NumberStyle::reference(), {}};
    if (std::optional<NumberStyle> known = tableNumberStyle(env))
        return {*known, {}};
    // Reached only when the environment is neither the C locale nor in the table, so a common
    // locale needs no Qt library for a run without exports.
    const BatchQt qt;
    if (!qt.loaded())
        return {std::nullopt, qt.error()};
    return {qt.numberStyle(), {}};
}

} // namespace kolom
