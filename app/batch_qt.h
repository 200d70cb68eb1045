#pragma once
// The Qt part of kolom-batch, in a library of its own that the runner loads only when a
// run needs it: the exports draw as the window does, and a locale other than C takes
// its number conventions from Qt, as the window does. A plain run in the C locale
// loads no Qt at all.

#include "app/batch_args.h"
#include "report/number_format.h"

#include <optional>
#include <string>

namespace kolom {

// The names the library exports.
inline constexpr char BATCH_QT_LIBRARY[] = "kolom-batch-qt.so";
inline constexpr char BATCH_QT_STYLE[] = "kolom_batch_number_style";
inline constexpr char BATCH_QT_EXPORT[] = "kolom_batch_export";

using BatchQtStyle = void (*)(NumberStyle* out);
using BatchQtExport = int (*)(const BatchRequest* request, int argc, char** argv);

// The locale variables as Qt reads them for the system locale: the language from
// LC_ALL, LC_MESSAGES, LANG and LANGUAGE, the number symbols from LC_ALL, LC_NUMERIC, LANG.
struct LocaleEnvironment {
    std::string lcAll, lcMessages, lang, language, lcNumeric;
    static LocaleEnvironment current();
};

// Whether Qt takes the system locale for the C locale, so that the number conventions
// are the reference ones without asking it: LC_ALL, else LC_MESSAGES, else LANG is
// empty, "C" or "POSIX", or a "C.<codeset>" with no LANGUAGE to name another language.
bool meansCLocale(const LocaleEnvironment& e) noexcept;

// The number conventions Qt gives the system locale, from the table made at build time
// from Qt's own data; empty where the table cannot tell: names with a modifier or not in
// it, the language and the numbers named apart, or a LANGUAGE that may name another.
std::optional<NumberStyle> tableNumberStyle(const LocaleEnvironment& e);

// The loaded library. It is looked for beside the program (the build folder) and in
// the library folder of the installation, never where the environment points.
class BatchQt {
public:
    // Loads the library; on failure `error()` tells why, in Indonesian.
    BatchQt();
    ~BatchQt();
    BatchQt(const BatchQt&) = delete;
    BatchQt& operator=(const BatchQt&) = delete;

    bool loaded() const noexcept { return handle_ != nullptr; }
    const std::string& error() const noexcept { return error_; }
    NumberStyle numberStyle() const;
    int runExport(const BatchRequest& request, int argc, char** argv) const;

private:
    void* handle_ = nullptr;
    BatchQtStyle style_ = nullptr;
    BatchQtExport export_ = nullptr;
    std::string error_;
};

// The number conventions of the system locale as the window takes them; Qt is loaded
// for a locale other than C only. Without its library a run stops: its digits would
// differ from the window's.
struct SystemStyle {
    std::optional<NumberStyle> style;
    std::string error; // when there is no style
};
SystemStyle systemNumberStyle();

} // namespace kolom
