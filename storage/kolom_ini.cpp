/*
 * Parses the column settings from INI text, renders them, and edits an existing text in place.
 * Reading a file goes through parseKolomIni, which gathers errors line by line and falls back to
 * the defaults if there is any. Writing reads the file again, compares stamps, and then either
 * edits the old text with updateKolomIni or renders a new one. The parser, the editor and its
 * comparison of values share one key table, and the editor runs old values through the parser
 * itself, so both agree on what a line means.
 */
#include "storage/kolom_ini.h"

#include "engine/plain_number.h"
#include "storage/beban_file.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kolom {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";
// Lower case, because header names are passed through lower() before the comparison.
constexpr std::string_view SECTION = "kelangsingan";

// The order must match KEY_NAMES: keyOf turns a position in that table straight into a Kunci, and
// other code indexes the table by the enum. Count is not a key; it sizes the table.
enum class Kunci { Aktif, Lu, Kx, Ky, BergoyangX, BergoyangY, BetaDns, Ei, Count };

constexpr std::array<std::string_view, static_cast<std::size_t>(Kunci::Count)> KEY_NAMES = {
    "aktif", "lu", "kx", "ky", "bergoyang_x", "bergoyang_y", "beta_dns", "ei"};

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Case does not matter, so "Beta_DNS" is found as beta_dns.
std::optional<Kunci> keyOf(std::string_view name) {
    const std::string n = lower(name);
    for (std::size_t i = 0; i < KEY_NAMES.size(); ++i)
        if (n == KEY_NAMES[i])
            return static_cast<Kunci>(i);
    return std::nullopt;
}

std::string where(std::size_t line, std::string_view key) {
    std::string w = "baris " + std::to_string(line);
    if (!key.empty())
        w += ", kunci \"" + visibleText(key) + "\"";
    return w;
}

std::string yaTidak(bool v) {
    return v ? "ya" : "tidak";
}

} // namespace

KolomIniParse parseKolomIni(std::string_view bytes) {
    KolomIniParse out;
    if (bytes.substr(0, BOM.size()) == BOM)
        bytes.remove_prefix(BOM.size());
    Kelangsingan& s = out.kelangsingan;
    // The line on which each key first appeared; 0 means not yet, which works because lines count
    // from 1.
    std::array<std::size_t, KEY_NAMES.size()> seen{};
    bool inSection = false;
    std::size_t lineNo = 0;
    std::size_t start = 0;
    // With <= the text after the last line end also gets a pass, even when it is empty. In "a\n"
    // the second pass starts at 2, the size, sees an empty line and moves start to 3, which ends
    // the loop.
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Comes before the section is considered, so a line of broken UTF-8 refuses the file even
        // inside a section that belongs to another reader.
        if (!isUtf8(line)) {
            out.errors.push_back(where(lineNo, {}) + ": bukan teks UTF-8 yang sah.");
            continue;
        }
        line = trimmed(line);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Also catches a lone "[", so the substr below can count on at least two characters.
            if (line.back() != ']') {
                out.errors.push_back(where(lineNo, {}) + ": judul bagian harus ditutup \"]\".");
                continue;
            }
            inSection = lower(trimmed(line.substr(1, line.size() - 2))) == SECTION;
            continue;
        }
        if (!inSection) {
            // A key of the section read nowhere leaves its setting at the default unseen.
            const std::size_t eq = line.find('=');
            // Without "=" eq is npos, and substr then takes the whole line as the name.
            std::string_view name = trimmed(line.substr(0, eq));
            const bool bom = name.substr(0, BOM.size()) == BOM;
            if (bom)
                name.remove_prefix(BOM.size());
            if (eq != std::string_view::npos && keyOf(trimmed(name)))
                out.warnings.push_back(
                    where(lineNo, trimmed(name)) + ": di luar bagian [kelangsingan], jadi tidak " +
                    "dibaca dan setelannya tetap bawaan; tulis \"[kelangsingan]\" di atasnya.");
            else if (bom || line.substr(0, BOM.size()) == BOM)
                out.warnings.push_back(where(lineNo, {}) +
                                       ": tanda urutan bita (BOM) kedua; baris \"" +
                                       visibleText(line) + "\" tidak dibaca.");
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            out.errors.push_back(where(lineNo, {}) + ": harus berbentuk kunci = nilai.");
            continue;
        }
        const std::string_view name = trimmed(line.substr(0, eq));
        // Only the first "=" separates; any later one is part of the value.
        const std::string_view value = trimmed(line.substr(eq + 1));
        const std::optional<Kunci> key = keyOf(name);
        if (!key) {
            std::string known;
            for (std::string_view k : KEY_NAMES)
                known += (known.empty() ? "" : ", ") + std::string(k);
            out.errors.push_back(where(lineNo, name) + ": kunci tidak dikenal; yang dikenal " +
                                 known + ".");
            continue;
        }
        const std::size_t k = static_cast<std::size_t>(*key);
        if (seen[k] != 0) {
            out.errors.push_back(where(lineNo, name) + ": sudah ada di baris " +
                                 std::to_string(seen[k]) + ".");
            continue;
        }
        // Recorded before the value is checked, so a repeated key is reported as a duplicate even
        // when its first value was refused.
        seen[k] = lineNo;
        const std::string v = lower(value);
        auto fail = [&](const std::string& rule) {
            out.errors.push_back(where(lineNo, name) + ": \"" + visibleText(value) + "\" " + rule);
        };
        switch (*key) {
        case Kunci::Aktif:
        case Kunci::BergoyangX:
        case Kunci::BergoyangY: {
            if (v != "ya" && v != "tidak") {
                fail("bukan nilai yang boleh; harus ya atau tidak.");
                break;
            }
            bool& target = *key == Kunci::Aktif        ? s.aktif
                           : *key == Kunci::BergoyangX ? s.bergoyangX
                                                       : s.bergoyangY;
            target = v == "ya";
            break;
        }
        case Kunci::Ei:
            if (v != "a" && v != "b") {
                fail("bukan nilai yang boleh; harus a atau b.");
                break;
            }
            s.ei = v == "a" ? Kelangsingan::RumusEI::A : Kelangsingan::RumusEI::B;
            break;
        case Kunci::Lu:
        case Kunci::Kx:
        case Kunci::Ky:
        case Kunci::BetaDns: {
            const std::optional<double> number = parseLoadNumber(value);
            if (!number) {
                fail("bukan bilangan terhingga (tanda desimal titik, mis. 3500.5).");
                break;
            }
            // These checks return the broken rule as text, or nothing when the number is in range.
            // kx and ky share one rule.
            const std::optional<std::string> bad = *key == Kunci::Lu        ? salahLu(*number)
                                                   : *key == Kunci::BetaDns ? salahBetaDns(*number)
                                                                            : salahK(*number);
            if (bad) {
                fail(*bad);
                break;
            }
            double& target = *key == Kunci::Lu   ? s.lu
                             : *key == Kunci::Kx ? s.kx
                             : *key == Kunci::Ky ? s.ky
                                                 : s.betaDns;
            target = *number;
            break;
        }
        case Kunci::Count:
            break;
        }
    }
    // One error drops the settings that were read correctly too, so a caller gets either the
    // complete file or the defaults, not a mixture.
    if (!out.errors.empty())
        out.kelangsingan = Kelangsingan{};
    return out;
}

std::string renderKolomIni(const Kelangsingan& s) {
    std::string out = "[kelangsingan]\r\n";
    auto line = [&](std::string_view key, const std::string& value) {
        out += key;
        out += " = ";
        out += value;
        out += "\r\n";
    };
    line("aktif", yaTidak(s.aktif));
    line("lu", shortestText(s.lu));
    line("kx", shortestText(s.kx));
    line("ky", shortestText(s.ky));
    line("bergoyang_x", yaTidak(s.bergoyangX));
    line("bergoyang_y", yaTidak(s.bergoyangY));
    line("beta_dns", shortestText(s.betaDns));
    line("ei", s.ei == Kelangsingan::RumusEI::A ? "a" : "b");
    return out;
}

namespace {

// Both views point into the text given to linesOf, so that text must outlive them. Joined in
// order, text and end restore it byte for byte.
struct Line {
    std::string_view text; // without its end
    std::string_view end;  // "\r\n", "\n" or empty at the end of the text
};

std::vector<Line> linesOf(std::string_view bytes) {
    std::vector<Line> lines;
    std::size_t start = 0;
    // Uses < where the parser uses <=: a final line end does not produce an extra empty line,
    // which would have no bytes to copy back.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        Line l;
        if (end == std::string_view::npos) {
            l.text = bytes.substr(start);
            start = bytes.size();
        } else {
            std::size_t textEnd = end;
            // The test against start keeps an empty line from taking a '\r' that lies before it.
            if (textEnd > start && bytes[textEnd - 1] == '\r')
                --textEnd;
            l.text = bytes.substr(start, textEnd - start);
            l.end = bytes.substr(textEnd, end + 1 - textEnd);
            start = end + 1;
        }
        lines.push_back(l);
    }
    return lines;
}

// One spelling per setting, which lets values of different types be compared as text.
std::string valueText(Kunci k, const Kelangsingan& s) {
    switch (k) {
    case Kunci::Aktif:
        return yaTidak(s.aktif);
    case Kunci::Lu:
        return shortestText(s.lu);
    case Kunci::Kx:
        return shortestText(s.kx);
    case Kunci::Ky:
        return shortestText(s.ky);
    case Kunci::BergoyangX:
        return yaTidak(s.bergoyangX);
    case Kunci::BergoyangY:
        return yaTidak(s.bergoyangY);
    case Kunci::BetaDns:
        return shortestText(s.betaDns);
    case Kunci::Ei:
        return s.ei == Kelangsingan::RumusEI::A ? "a" : "b";
    case Kunci::Count:
        break;
    }
    return {};
}

// The value of one key as the parser reads it, in a section of its own.
std::optional<std::string> readsAs(Kunci k, std::string_view value) {
    const std::string text = "[kelangsingan]\n" +
                             std::string(KEY_NAMES[static_cast<std::size_t>(k)]) + " = " +
                             std::string(value) + "\n";
    const KolomIniParse p = parseKolomIni(text);
    if (!p.errors.empty())
        return std::nullopt;
    return valueText(k, p.kelangsingan);
}

} // namespace

std::string updateKolomIni(std::string_view old, const Kelangsingan& s) {
    std::string_view body = old;
    std::string out;
    if (body.substr(0, BOM.size()) == BOM) {
        out += BOM;
        body.remove_prefix(BOM.size());
    }
    const std::vector<Line> lines = linesOf(body);
    // New lines follow the first line end found in the file; CR LF serves only when it has none.
    std::string_view eol = "\r\n";
    for (const Line& l : lines)
        if (!l.end.empty()) {
            eol = l.end;
            break;
        }
    std::array<bool, KEY_NAMES.size()> written{};
    const Kelangsingan defaults;
    // The keys a section lacks go after its last key, or after its header.
    auto missing = [&] {
        std::string add;
        for (std::size_t k = 0; k < KEY_NAMES.size(); ++k) {
            const std::string v = valueText(static_cast<Kunci>(k), s);
            if (written[k] || v == valueText(static_cast<Kunci>(k), defaults))
                continue;
            add += std::string(KEY_NAMES[k]) + " = " + v + std::string(eol);
            written[k] = true;
        }
        return add;
    };
    bool inSection = false;
    bool anySection = false;
    // An offset into `out`, npos when no section is waiting for keys. Inserting there, rather than
    // at the end, puts new keys directly below the last one and above any blank lines or comments
    // that follow it.
    std::size_t lastKeyEnd = std::string::npos; // where the section's missing keys go in out
    for (const Line& l : lines) {
        const std::string_view t = trimmed(l.text);
        std::string line(l.text);
        if (!t.empty() && t.front() == '[' && t.back() == ']') {
            // A new header ends the section before it, so its missing keys go in now, before the
            // header itself is appended.
            if (inSection && lastKeyEnd != std::string::npos) {
                out.insert(lastKeyEnd, missing());
                lastKeyEnd = std::string::npos;
            }
            inSection = lower(trimmed(t.substr(1, t.size() - 2))) == SECTION;
            out += line;
            out += l.end.empty() ? std::string_view() : l.end;
            if (inSection) {
                anySection = true;
                // A header on the last line may lack a line end; without this one an added key
                // would run on behind the "]".
                if (l.end.empty())
                    out += eol;
                lastKeyEnd = out.size();
            }
            continue;
        }
        const std::size_t eq = l.text.find('=');
        if (inSection && eq != std::string_view::npos && !t.empty() && t.front() != ';' &&
            t.front() != '#') {
            if (const std::optional<Kunci> key = keyOf(trimmed(l.text.substr(0, eq)))) {
                const std::size_t k = static_cast<std::size_t>(*key);
                const std::string want = valueText(*key, s);
                if (!written[k] && readsAs(*key, trimmed(l.text.substr(eq + 1))) != want)
                    line = std::string(l.text.substr(0, eq + 1)) + " " + want;
                written[k] = true;
                out += line;
                // The last line may have no end; it gets one, so that an inserted key starts on a
                // line of its own.
                out += l.end.empty() ? std::string_view(eol) : l.end;
                lastKeyEnd = out.size();
                continue;
            }
        }
        out += line;
        out += l.end;
    }
    // The last section has no header after it to close it, so its missing keys are added here.
    if (inSection && lastKeyEnd != std::string::npos)
        out.insert(lastKeyEnd, missing());
    if (!anySection) {
        const std::string add = missing();
        // With no section and only default settings there is nothing to add, and the text stays as
        // it was.
        if (!add.empty()) {
            if (!out.empty() && out.back() != '\n')
                out += eol;
            out += "[kelangsingan]" + std::string(eol) + add;
        }
    }
    return out;
}

KolomIniRead readKolomIni(const std::filesystem::path& path) {
    KolomIniRead out;
    const std::string name = path.filename().string();
    // Asks for one byte over the limit, so a file of exactly 65536 bytes is accepted and a larger
    // one can be told apart from it.
    const ReadResult file = readWholeFile(path, MAX_KOLOM_INI_BYTES + 1);
    if (file.failure) {
        out.errors.push_back(file.failure->message());
        return out;
    }
    if (!file.exists)
        return out;
    // Set before the size check, so a file refused for its size or content still gives the caller
    // a stamp to hand to writeKolomIni.
    out.stamp = file.stamp;
    if (file.truncated || file.bytes.size() > MAX_KOLOM_INI_BYTES) {
        out.errors.push_back("Berkas \"" + name + "\" lebih besar dari " +
                             std::to_string(MAX_KOLOM_INI_BYTES / 1024) +
                             " KiB; setelan sebesar itu tidak dibaca.");
        return out;
    }
    KolomIniParse parsed = parseKolomIni(file.bytes);
    for (const std::string& e : parsed.errors)
        out.errors.push_back("Berkas \"" + name + "\", " + e);
    for (const std::string& w : parsed.warnings)
        out.warnings.push_back("Berkas \"" + name + "\", " + w);
    out.kelangsingan = parsed.kelangsingan;
    return out;
}

std::optional<FileFailure> writeKolomIni(const std::filesystem::path& path, const Kelangsingan& s,
                                         const std::optional<FileStamp>& readAs) {
    const std::string name = path.filename().string();
    const ReadResult file = readWholeFile(path, MAX_KOLOM_INI_BYTES + 1);
    // Compares with a fresh read, not an earlier one. When the content cannot be read, the stamp
    // is taken from the path instead, so a change is still noticed.
    if (readAs && (file.failure ? stampOf(path) : file.stamp) != *readAs)
        return FileFailure{name, "", FileFailure::Action::Changed};
    // The full rendering is the starting point and remains in use when the old file is missing,
    // unreadable, too large or has errors; only one that parses cleanly is edited in place,
    // keeping its comments.
    std::string bytes = renderKolomIni(s);
    if (!file.failure && file.exists && !file.truncated) {
        const KolomIniParse old = parseKolomIni(file.bytes);
        if (old.errors.empty()) {
            if (old.kelangsingan == s)
                return std::nullopt;
            bytes = updateKolomIni(file.bytes, s);
        }
    }
    FileContent content{path, std::move(bytes)};
    // The stamp of the read that `bytes` was built from, passed along even when the caller gave no
    // readAs.
    content.unchangedSince = file.failure ? stampOf(path) : file.stamp;
    std::vector<FileFailure> failures = replaceEachFile({content});
    if (failures.empty())
        return std::nullopt;
    // Only one file was handed over, so the first failure tells enough.
    return failures.front();
}

} // namespace kolom
