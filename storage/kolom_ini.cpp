/*
 * Reads the slenderness settings from INI text, renders them back to text, and joins both to the
 * file on disk. Reading goes from readWholeFile to parseKolomIni, which cuts the text into lines
 * and turns a key into a Kunci through keyOf before its value is checked. Problems are gathered
 * with their line numbers instead of ending at the first one. Writing renders the complete text
 * before replaceEachFile sees it, and its key names have to be those of KEY_NAMES, or the next
 * read refuses the file.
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
constexpr std::string_view SECTION = "kelangsingan";

// The order is that of KEY_NAMES, because keyOf casts a position in that table to this type. A new
// key goes before Count, which gives the table its size.
enum class Kunci { Aktif, Lu, Kx, Ky, BergoyangX, BergoyangY, BetaDns, Ei, Count };

constexpr std::array<std::string_view, static_cast<std::size_t>(Kunci::Count)> KEY_NAMES = {
    "aktif", "lu", "kx", "ky", "bergoyang_x", "bergoyang_y", "beta_dns", "ei"};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of a multibyte UTF-8 character have where char is signed.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<Kunci> keyOf(std::string_view name) {
    const std::string n = lower(name);
    for (std::size_t i = 0; i < KEY_NAMES.size(); ++i)
        if (n == KEY_NAMES[i])
            return static_cast<Kunci>(i);
    return std::nullopt;
}

// where(3, "lu") gives: baris 3, kunci "lu". An empty key leaves just the line, for problems found
// before a key is known.
std::string where(std::size_t line, std::string_view key) {
    std::string w = "baris " + std::to_string(line);
    if (!key.empty())
        w += ", kunci \"" + std::string(key) + "\"";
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
    // Holds the line on which a key first stood. Lines count from 1, so 0 means not seen yet.
    std::array<std::size_t, KEY_NAMES.size()> seen{};
    bool inSection = false;
    std::size_t lineNo = 0;
    std::size_t start = 0;
    // With "a\n" the second round starts at 2, the size, and sees an empty line, which is skipped;
    // start is then 3 and the loop ends. Without a final line feed, end becomes the size and start
    // passes it likewise.
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Checked ahead of comments and sections, so a bad byte refuses the file even in a section
        // that is otherwise left alone.
        if (!isUtf8(line)) {
            out.errors.push_back(where(lineNo, {}) + ": bukan teks UTF-8 yang sah.");
            continue;
        }
        line = trimmed(line);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // A lone "[" fails here too, so the line has at least two characters when size() - 2
            // is taken below.
            if (line.back() != ']') {
                out.errors.push_back(where(lineNo, {}) + ": judul bagian harus ditutup \"]\".");
                continue;
            }
            inSection = lower(trimmed(line.substr(1, line.size() - 2))) == SECTION;
            continue;
        }
        // Skipped before the check for "=", so other sections may hold lines of another form.
        if (!inSection)
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            out.errors.push_back(where(lineNo, {}) + ": harus berbentuk kunci = nilai.");
            continue;
        }
        const std::string_view name = trimmed(line.substr(0, eq));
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
        // Recorded before the value is checked, so a second line with the key is reported even
        // when the first had a bad value.
        seen[k] = lineNo;
        const std::string v = lower(value);
        auto fail = [&](const std::string& rule) {
            out.errors.push_back(where(lineNo, name) + ": \"" + std::string(value) + "\" " + rule);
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
            // The checks return the text of the broken rule, or nothing when the number is
            // accepted; kx and ky share one.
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
    // One bad line drops the good ones too, so a caller does not compute with half of the user's
    // settings.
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

KolomIniRead readKolomIni(const std::filesystem::path& path) {
    KolomIniRead out;
    const std::string name = path.filename().string();
    // One byte above the limit is asked for so that an oversized file shows: 65536 bytes pass,
    // while 65537 fit the request without being cut and are caught by the size test.
    const ReadResult file = readWholeFile(path, MAX_KOLOM_INI_BYTES + 1);
    if (file.failure) {
        out.errors.push_back(file.failure->message());
        return out;
    }
    if (!file.exists)
        return out;
    if (file.truncated || file.bytes.size() > MAX_KOLOM_INI_BYTES) {
        out.errors.push_back("Berkas \"" + name + "\" lebih besar dari " +
                             std::to_string(MAX_KOLOM_INI_BYTES / 1024) +
                             " KiB; setelan sebesar itu tidak dibaca.");
        return out;
    }
    KolomIniParse parsed = parseKolomIni(file.bytes);
    for (const std::string& e : parsed.errors)
        out.errors.push_back("Berkas \"" + name + "\", " + e);
    out.kelangsingan = parsed.kelangsingan;
    return out;
}

std::optional<FileFailure> writeKolomIni(const std::filesystem::path& path, const Kelangsingan& s) {
    std::vector<FileFailure> failures = replaceEachFile({FileContent{path, renderKolomIni(s)}});
    if (failures.empty())
        return std::nullopt;
    return failures.front();
}

} // namespace kolom
