/*
 * Walks a source tree and tests its #include lines against a table of folder rules. checkIncludes
 * gathers and sorts the files, ruleFor finds the rule for each file's folder, and judge returns
 * the reason an include is wrong, or an empty string when it may stay. The reasons are collected
 * as WrongInclude entries, which describe turns into text. Lines are matched as plain text without
 * preprocessing, so an include in an inactive #if branch is judged too.
 */
#include "tools/include_rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <string_view>

namespace kolom::tools {

namespace {

namespace fs = std::filesystem;

// Libraries that a folder may use only when its rule lists them. A new one needs an enumerator, a
// test of its header name in judge and an entry in the rules that allow it; without the test in
// judge its header is refused as not standard.
enum class Library {
    GoogleTest,
    GoogleBenchmark,
    // The XLSX force tables: read with libzip and expat, written with libxlsxwriter.
    Zip,
    Expat,
    XlsxWriter,
};

// The string views point at string literals, so rules can be copied freely. A view of a temporary
// string would dangle once folderRules returns.
struct FolderRule {
    std::string_view folder; // relative to the root, '/' separated
    std::vector<std::string_view> projectFolders;
    bool qt = false;
    std::vector<Library> libraries;
    bool testSupport = false; // may include the headers of tests/support by their bare names
};

// The order of the rules does not matter, because ruleFor picks by length of folder. A folder that
// includes its own headers by path must name itself in projectFolders; nothing adds it implicitly.
std::vector<FolderRule> folderRules() {
    using L = Library;
    const std::vector<std::string_view> belowRecalc = {"engine", "report", "storage", "draw"};
    const std::vector<std::string_view> belowUi = {"engine", "report", "storage", "draw", "recalc"};
    const std::vector<std::string_view> belowApp = {"engine", "report", "storage",
                                                    "draw",   "recalc", "ui"};
    // Takes the list by value, so the shared lists stay unchanged for the next rule that uses
    // them.
    auto with = [](std::vector<std::string_view> v, std::string_view own) {
        v.push_back(own);
        return v;
    };
    const auto core = [](std::string_view folder, std::vector<std::string_view> folders) {
        return FolderRule{folder, std::move(folders), false, {}, false};
    };
    const auto test = [](std::string_view folder, std::vector<std::string_view> folders,
                         bool qt = false) {
        return FolderRule{folder, std::move(folders), qt, {L::GoogleTest}, true};
    };
    return {
        core("engine", {"engine"}),
        core("report", {"engine", "report"}),
        FolderRule{"storage", {"engine", "report", "storage"}, false, {L::Zip, L::Expat}, false},
        core("draw", {"engine", "report", "draw"}),
        core("recalc", with(belowRecalc, "recalc")),
        FolderRule{"ui", with(belowUi, "ui"), true, {}, false},
        FolderRule{"app", with(belowApp, "app"), true, {L::XlsxWriter}, false},
        FolderRule{"tests/support",
                   {"engine", "report", "storage", "draw"},
                   false,
                   {L::XlsxWriter, L::Zip},
                   true},
        test("tests/engine", {"engine"}),
        test("tests/report", {"engine", "report"}),
        FolderRule{"tests/storage",
                   {"engine", "report", "storage"},
                   false,
                   {L::GoogleTest, L::XlsxWriter, L::Zip},
                   true},
        test("tests/draw", {"engine", "report", "draw"}),
        test("tests/recalc", with(belowRecalc, "recalc")),
        test("tests/ui", with(belowUi, "ui"), true),
        FolderRule{"tests/app", with(belowApp, "app"), true, {L::GoogleTest, L::XlsxWriter}, true},
        test("tests/tools", {"tools"}),
        FolderRule{"bench", with(belowApp, "app"), true, {L::GoogleBenchmark, L::XlsxWriter}, true},
        FolderRule{"fuzz", with(belowRecalc, "recalc"), false, {}, true},
        core("tools", {"tools"}),
        FolderRule{"packaging", {}, true, {}, false},
    };
}

// The size must equal the number of names. A missing name would leave an empty view at the end,
// which equals the empty first component of a bare name such as "vector", and judge would then
// take every bare name for a project header. No rule lists "tests", so headers of tests/support
// can be reached by bare name but not by path.
constexpr std::array<std::string_view, 12> PROJECT_FOLDERS = {
    "engine", "report", "storage", "draw", "recalc", "ui",
    "app",    "tests",  "bench",   "fuzz", "tools",  "packaging"};

// C++20, its C compatibility headers, the C headers and the POSIX and glibc ones in use.
constexpr std::string_view STANDARD_HEADERS[] = {
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype",
    "cerrno", "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath",
    "codecvt", "compare", "complex", "concepts", "condition_variable", "coroutine", "csetjmp",
    "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar",
    "cwchar", "cwctype", "deque", "exception", "execution", "filesystem", "format", "forward_list",
    "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream",
    "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory", "memory_resource",
    "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges",
    "ratio", "regex", "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location",
    "span", "sstream", "stack", "stdexcept", "stop_token", "streambuf", "string", "string_view",
    "syncstream", "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo",
    "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector", "version",
    // C
    "assert.h", "ctype.h", "errno.h", "fenv.h", "float.h", "inttypes.h", "limits.h", "locale.h",
    "math.h", "setjmp.h", "signal.h", "stdarg.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h",
    "string.h", "time.h", "uchar.h", "wchar.h", "wctype.h",
    // POSIX and glibc
    "dirent.h", "dlfcn.h", "fcntl.h", "grp.h", "malloc.h", "poll.h", "pthread.h", "pwd.h",
    "sched.h", "spawn.h", "strings.h", "termios.h", "unistd.h"};

// Compares the whole name, so "vector" passes and "vector.h" does not. Names under sys/ are
// accepted by prefix alone.
bool isStandard(std::string_view name) {
    if (name.rfind("sys/", 0) == 0)
        return true;
    return std::find(std::begin(STANDARD_HEADERS), std::end(STANDARD_HEADERS), name) !=
           std::end(STANDARD_HEADERS);
}

bool isQt(std::string_view name) {
    return !name.empty() && (name[0] == 'Q' || name.rfind("qt", 0) == 0);
}

// "engine/a.h" gives "engine"; "vector" gives an empty view, which judge reads as a bare name. The
// result points into `name`, which must outlive it.
std::string_view firstComponent(std::string_view name) {
    const std::size_t slash = name.find('/');
    return slash == std::string_view::npos ? std::string_view{} : name.substr(0, slash);
}

// Three names give "a, b and c", two give "a and b", one gives "a" and none an empty string. The
// test for the first item comes first, so that a single name gets no " and ".
std::string join(const std::vector<std::string_view>& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i)
        out += (i == 0 ? "" : i + 1 == v.size() ? " and " : ", ") + std::string(v[i]);
    return out;
}

// Returns the rule with the longest folder that contains the file, or null when none does, as for
// a file directly in the root or in tests/. The pointer refers into `rules`.
const FolderRule* ruleFor(const std::vector<FolderRule>& rules, const std::string& relative) {
    const FolderRule* best = nullptr;
    for (const FolderRule& r : rules) {
        // The slash keeps the rule for "ui" from matching a file in a folder such as "uitools".
        const std::string prefix = std::string(r.folder) + "/";
        if (relative.rfind(prefix, 0) == 0 && (!best || r.folder.size() > best->folder.size()))
            best = &r;
    }
    return best;
}

// Why this include is wrong in a file under `rule`, or "" when it is allowed.
std::string judge(const FolderRule& rule, const fs::path& root, const fs::path& fileFolder,
                  const std::string& name, bool angled) {
    const std::string_view top = firstComponent(name);
    const bool project =
        std::find(PROJECT_FOLDERS.begin(), PROJECT_FOLDERS.end(), top) != PROJECT_FOLDERS.end();
    std::vector<std::string_view> may = rule.projectFolders;
    if (rule.qt)
        may.push_back("Qt");
    may.push_back("the standard library");
    const std::string allowed = std::string(rule.folder) + "/ may include " + join(may);
    // Project paths are settled here for both quotes and angle brackets, by folder alone; whether
    // the header exists is not looked up.
    if (project) {
        if (std::find(rule.projectFolders.begin(), rule.projectFolders.end(), top) ==
            rule.projectFolders.end())
            return std::string(top) + "/ is not below " + std::string(rule.folder) +
                   "/: " + allowed;
        return "";
    }
    // Quoted names end in this block, so "zip.h" in quotes is refused even where libzip is
    // allowed, unless such a header is found here. An angled bare name that is not found goes on
    // to the library tests below.
    if (!angled || top.empty()) {
        // A bare name: a header beside the file, or one of the test support headers.
        if (top.empty() && fs::exists(fileFolder / name))
            return "";
        if (top.empty() && rule.testSupport && fs::exists(root / "tests" / "support" / name))
            return "";
        if (!angled)
            return "no such header beside the file" +
                   std::string(rule.testSupport ? " or in tests/support" : "");
    }
    if (isQt(name))
        return rule.qt ? "" : "Qt belongs in ui/ and app/ only: " + allowed;
    const auto uses = [&](Library l) {
        return std::find(rule.libraries.begin(), rule.libraries.end(), l) != rule.libraries.end();
    };
    // GoogleTest and Google Benchmark are known by their folder, as in <gtest/gtest.h>; the three
    // libraries after them by the full header name.
    if (top == "gtest" || top == "gmock")
        return uses(Library::GoogleTest) ? "" : "GoogleTest belongs in the tests only";
    if (top == "benchmark")
        return uses(Library::GoogleBenchmark) ? "" : "Google Benchmark belongs in bench/ only";
    if (name == "zip.h")
        return uses(Library::Zip) ? "" : "libzip belongs in storage/ only";
    if (name == "expat.h")
        return uses(Library::Expat) ? "" : "expat belongs in storage/ only";
    if (name == "xlsxwriter.h")
        return uses(Library::XlsxWriter) ? "" : "libxlsxwriter belongs in app/ and its tests";
    if (isStandard(name))
        return "";
    return "not a header of the standard library: " + allowed;
}

bool isSource(const fs::path& p) {
    const std::string name = p.filename().string();
    // The size test must come first: for a name shorter than the ending the subtraction would
    // wrap, and compare would throw std::out_of_range.
    const auto endsWith = [&](std::string_view end) {
        return name.size() >= end.size() &&
               name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith(".h") || endsWith(".cpp") || endsWith(".hpp") || endsWith(".cc") ||
           endsWith(".h.in");
}

// Matches by prefix at any depth, so "build-debug" is skipped as well as "build". The root itself
// is not tested and may have any name.
bool skippedFolder(const fs::path& p) {
    const std::string name = p.filename().string();
    return name.empty() || name[0] == '.' || name.rfind("build", 0) == 0;
}

} // namespace

// Uses the throwing filesystem calls, so a root that cannot be opened ends in a
// std::filesystem::filesystem_error; main tests for a folder first.
IncludeCheck checkIncludes(const fs::path& root) {
    const std::vector<FolderRule> rules = folderRules();
    // Group 1 is the opening delimiter and group 2 the name. An include that names a macro has no
    // delimiter and does not match.
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");

    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        if (it->is_directory() && skippedFolder(it->path())) {
            // Must be called before the loop's ++it, which would otherwise step into the folder.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && isSource(it->path()))
            files.push_back(it->path());
    }
    // The iterator's order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());

    IncludeCheck check;
    for (const fs::path& file : files) {
        const fs::path relative = file.lexically_relative(root);
        const FolderRule* rule = ruleFor(rules, relative.generic_string());
        ++check.filesChecked;
        if (!rule) {
            check.wrong.push_back({relative, 0, "",
                                   "this folder has no include rule; give it one in "
                                   "tools/include_rules.cpp"});
            continue;
        }
        std::ifstream in(file);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch m;
            if (!std::regex_search(text, m, INCLUDE))
                continue;
            const std::string name = m[2];
            std::string reason = judge(*rule, root, file.parent_path(), name, m[1] == "<");
            if (!reason.empty())
                check.wrong.push_back({relative, line, name, std::move(reason)});
        }
    }
    return check;
}

// An empty name selects the form without a line. A matched include cannot have one, since the
// pattern needs at least one character. Otherwise the text reads like "ui/a.cpp:12: includes
// zip.h; libzip belongs in storage/ only".
std::string describe(const WrongInclude& w) {
    if (w.included.empty())
        return w.file.generic_string() + ": " + w.reason;
    return w.file.generic_string() + ":" + std::to_string(w.line) + ": includes " + w.included +
           "; " + w.reason;
}

} // namespace kolom::tools
