/*
 * Turns an exported table of column forces into loads in kN and kN·m. The bytes are split into
 * records, by the text splitter here or by the XLSX reader, and handed one at a time to a staged
 * reader that expects a title, the header, a units line and then data. Units are settled before
 * the first data row is converted, since its numbers are multiplied by them. Messages collect in
 * the result as reading goes on, and a single one empties the list of loads, so a caller gets the
 * whole table or none of it.
 */
#include "storage/gaya_tabel.h"

#include "storage/beban_file.h"
#include "storage/file_io.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace kolom {

namespace {

// Lower case without blanks: how names of columns and units are compared.
std::string kunci(std::string_view s) {
    std::string k;
    k.reserve(s.size());
    for (char c : s) {
        // The character functions are undefined for negative values, which the bytes of non-ASCII
        // text have where char is signed.
        const auto u = static_cast<unsigned char>(c);
        if (std::isspace(u) == 0)
            k += static_cast<char>(std::tolower(u));
    }
    return k;
}

// The exact constants: 1 kgf = 9.80665 N, 1 lb = 4.4482216152605 N, 1 ft = 0.3048 m,
// 1 in = 0.0254 m; tonf is the metric tonne-force, kip 1000 lb.
constexpr double KGF_KN = 9.80665e-3;
constexpr double LB_KN = 4.4482216152605e-3;
constexpr double KIP_KN = 4.4482216152605;
constexpr double FT_M = 0.3048;
constexpr double IN_M = 0.0254;

// A name must be spelled as kunci leaves it, in lower case without blanks, and with "-" between
// the parts of a moment unit, because the search compares exactly. A value times faktor is in kN
// or kN·m.
struct Satuan {
    const char* nama;
    double faktor;
};

// Keep this list in step with SATUAN_GAYA_DIKENAL, which the messages show. 1 tonf comes to
// 9.80665 kN.
constexpr std::array<Satuan, 6> SATUAN_GAYA = {{
    {"n", 1e-3},
    {"kn", 1.0},
    {"kgf", KGF_KN},
    {"tonf", KGF_KN * 1000},
    {"kip", KIP_KN},
    {"lb", LB_KN},
}};

// Each factor is the force in kN times the arm in m: N-mm is 1e-3 * 1e-3 = 1e-6, and kip-ft is
// 4.44822 * 0.3048 = 1.35582. SATUAN_MOMEN_DIKENAL lists the same units for the messages.
constexpr std::array<Satuan, 9> SATUAN_MOMEN = {{
    {"n-mm", 1e-6},
    {"n-m", 1e-3},
    {"kn-m", 1.0},
    {"kn-mm", 1e-3},
    {"kgf-m", KGF_KN},
    {"kgf-cm", KGF_KN / 100},
    {"tonf-m", KGF_KN * 1000},
    {"kip-ft", KIP_KN* FT_M},
    {"kip-in", KIP_KN* IN_M},
}};

template <std::size_t N>
std::optional<double> cariSatuan(const std::array<Satuan, N>& daftar, std::string_view satuan) {
    std::string k = kunci(satuan);
    // "kN·m" and "kN.m" are the same unit as "kN-m".
    for (const std::string_view titik : {"\u00b7", "."}) {
        // The search restarts from the front after each replacement and ends because "-" contains
        // neither form of the dot.
        for (std::size_t at; (at = k.find(titik)) != std::string::npos;)
            k.replace(at, titik.size(), "-");
    }
    for (const Satuan& s : daftar)
        if (k == s.nama)
            return s.faktor;
    return std::nullopt;
}

// The values index both namaKolom() and letak_, so the order here must be that of the list in
// namaKolom(); JUMLAH_KOLOM stays last, as it is the size of both.
enum Kolom : int {
    Story,
    Column,
    UniqueName,
    OutputCase,
    CaseType,
    StepType,
    Station,
    P,
    V2,
    V3,
    T,
    M2,
    M3,
    JUMLAH_KOLOM
};

// The synonyms are compared with header cells that went through kunci, so they must be in lower
// case without blanks: "Load Case/Combo" is found as "loadcase/combo". A header without a wajib
// column refuses the table.
struct NamaKolom {
    const char* tampil; // as the messages name it
    std::vector<std::string> sinonim;
    bool wajib;
};

const std::array<NamaKolom, JUMLAH_KOLOM>& namaKolom() {
    static const std::array<NamaKolom, JUMLAH_KOLOM> daftar = {{
        {"Story", {"story"}, true},
        {"Column", {"column", "label", "frame"}, true},
        {"Unique Name", {"uniquename"}, false},
        {"Output Case", {"outputcase", "loadcase/combo", "combo"}, true},
        {"Case Type", {"casetype"}, false},
        {"Step Type", {"steptype"}, false},
        {"Station", {"station"}, false},
        {"P", {"p"}, true},
        {"V2", {"v2"}, false},
        {"V3", {"v3"}, false},
        {"T", {"t"}, false},
        {"M2", {"m2"}, true},
        {"M3", {"m3"}, true},
    }};
    return daftar;
}

using Baris = RekamanTeks;

// A record without cells is blank too, which is what an empty spreadsheet row gives.
bool kosong(const Baris& b) {
    for (const std::string& s : b.sel)
        if (!trimmed(s).empty())
            return false;
    return true;
}

} // namespace

std::vector<RekamanTeks> pecahRekaman(std::string_view teks, char pemisah) {
    std::vector<RekamanTeks> out;
    pecahRekaman(teks, pemisah, [&](const RekamanTeks& r) {
        out.push_back(r);
        return true;
    });
    return out;
}

// Scans the text once, holding one record at a time. A final line break adds no record after it,
// while an empty line in between gives a record of one empty cell, so blank lines still count in
// the numbering.
void pecahRekaman(std::string_view t, char pemisah,
                  const std::function<bool(const RekamanTeks&)>& terima) {
    std::size_t line = 1;
    std::size_t i = 0;
    // Left in place, the mark would stick to the first cell, and a header starting with "Story"
    // would not be recognised.
    if (t.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    std::size_t lebar = 0; // the cells of the last record, to reserve the next one's
    while (i < t.size()) {
        Baris b;
        b.nomor = line;
        b.sel.reserve(lebar);
        std::string cell;
        bool quoted = false;
        bool selesai = false;
        while (i < t.size() && !selesai) {
            if (!quoted) {
                // An unquoted stretch is taken whole up to the next special byte.
                std::size_t j = i;
                while (j < t.size() && t[j] != pemisah && t[j] != '\n' && t[j] != '\r' &&
                       t[j] != '"')
                    ++j;
                cell.append(t.data() + i, j - i);
                i = j;
                // The text ended without a line break; the cell gathered so far is stored after
                // the loop.
                if (i >= t.size())
                    break;
            }
            const char c = t[i++];
            if (quoted) {
                if (c == '"') {
                    // A doubled quote inside quotes stands for one quote character, so "a""b" in
                    // quotes reads as a"b. A single one closes the quoting, and text after it
                    // still joins the cell.
                    if (i < t.size() && t[i] == '"') {
                        cell += '"';
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    // Only the line feed is counted, so a CR LF pair inside quotes is one line.
                    if (c == '\n')
                        ++line;
                    cell += c;
                }
            } else if (c == '"' && trimmed(cell).empty()) {
                // A quote opens quoting only when nothing but blanks came before it, and those
                // blanks are dropped. After other text it is an ordinary character, so 5"x stays
                // 5"x.
                cell.clear();
                quoted = true;
            } else if (c == pemisah) {
                // Cells past the limit are dropped, but scanning goes on, so the record still ends
                // at its own line break.
                if (b.sel.size() < MAX_SEL_REKAMAN)
                    b.sel.push_back(std::move(cell));
                // A moved-from string has no specified content, so it is emptied before the next
                // cell.
                cell.clear();
            } else if (c == '\n' || c == '\r') {
                // CR LF is one break; taking the LF as another would add an empty record and put
                // the line numbers out.
                if (c == '\r' && i < t.size() && t[i] == '\n')
                    ++i;
                ++line;
                selesai = true;
            } else {
                cell += c;
            }
        }
        // The last cell has no separator after it and is stored here, also when the text ends in
        // the middle of a record. "a," therefore gives two cells, the second empty.
        if (b.sel.size() < MAX_SEL_REKAMAN)
            b.sel.push_back(std::move(cell));
        lebar = b.sel.size();
        if (!terima(b))
            return;
    }
}

namespace {

// Reads a number regardless of locale, with a point as the decimal sign. The whole trimmed text
// must be consumed, so "1,5" and "12 kN" are refused. from_chars takes no leading plus, hence its
// removal, but does take "inf" and "nan", which the finite check turns away.
std::optional<double> bilangan(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || res.ec != std::errc{} || res.ptr != text.data() + text.size() ||
        !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Looking for the prefix at position 0 only; with blanks and case gone, "TABLE:  Element" begins
// with "table:".
bool judulTabel(const Baris& b) {
    return !b.sel.empty() && kunci(b.sel[0]).rfind("table:", 0) == 0;
}

// Reads a table as a sequence of stages, each deciding what the next non-blank record may be. Pass
// the records to terima in file order, then call selesai once, which moves the result out. The
// settings are held by reference and must outlive the reader.
class Pembaca {
public:
    Pembaca(const PengaturanGaya& p, std::string_view nama) : p_(p), nama_(nama) {}

    // One record after the other, blank ones included.
    void terima(const Baris& b) {
        // Blank records leave the stage as it is, so they may stand between title, header, units
        // and data.
        if (kosong(b))
            return;
        switch (tahap_) {
        case Tahap::Awal:
            // The stage advances before the test, so at most one title line is skipped; a first
            // record that is no title falls through and is tried as the header.
            tahap_ = Tahap::Judul;
            if (judulTabel(b))
                return;
            [[fallthrough]];
        case Tahap::Judul:
            tahap_ = kenaliJudul(b) ? Tahap::Satuan : Tahap::Ditolak;
            return;
        case Tahap::Satuan:
            // Only the first non-blank record after the header can be a units line. If it is not
            // one, the units come from the settings and the same record falls through to be read
            // as data.
            tahap_ = Tahap::Data;
            if (barisSatuan(b)) {
                satuanDari(b);
                if (!out_.kesalahan.empty())
                    tahap_ = Tahap::Ditolak;
                return;
            }
            satuanPengaturan();
            if (!out_.kesalahan.empty()) {
                tahap_ = Tahap::Ditolak;
                return;
            }
            [[fallthrough]];
        case Tahap::Data:
            bacaBaris(b);
            return;
        case Tahap::Ditolak:
            // After a bad header or unknown unit the remaining records are ignored, so the
            // messages name the cause and not a consequence in each row.
            return;
        }
    }

    TabelGaya selesai() {
        if (tahap_ == Tahap::Awal || tahap_ == Tahap::Judul)
            salah("tidak memuat baris judul kolom (Story, Column, Output Case, P, M2, M3).");
        // A header with no record after it has not had its units settled yet; doing so here
        // reports an unknown unit in the settings even for a table without rows.
        if (tahap_ == Tahap::Satuan)
            satuanPengaturan();
        if (!out_.kesalahan.empty())
            out_.baris.clear();
        return std::move(out_);
    }

private:
    void salah(const std::string& teks) {
        out_.kesalahan.push_back("Tabel gaya \"" + visibleText(nama_) + "\" " + teks);
    }
    void salahSel(std::size_t baris, int k, const std::string& teks) {
        out_.kesalahan.push_back("Tabel gaya \"" + visibleText(nama_) + "\" baris " +
                                 std::to_string(baris) + ", kolom \"" + namaKolom()[k].tampil +
                                 "\": " + teks);
    }

    // Finds where each known column stands, in whatever order the table has them; unknown headings
    // are ignored. When two cells match the same column, the leftmost is used. The loop over
    // required columns runs to its end, so that all missing ones are reported together.
    bool kenaliJudul(const Baris& judul) {
        letak_.fill(-1);
        for (std::size_t c = 0; c < judul.sel.size(); ++c) {
            const std::string k = kunci(judul.sel[c]);
            for (int n = 0; n < JUMLAH_KOLOM; ++n) {
                const auto& sin = namaKolom()[n].sinonim;
                for (const std::string& s : sin) {
                    if (k == s && letak_[n] < 0)
                        letak_[n] = static_cast<int>(c);
                }
            }
        }
        bool lengkap = true;
        for (int n = 0; n < JUMLAH_KOLOM; ++n) {
            if (namaKolom()[n].wajib && letak_[n] < 0) {
                salah("baris " + std::to_string(judul.nomor) + ": kolom \"" +
                      namaKolom()[n].tampil + "\" tidak ada pada baris judul kolom.");
                lengkap = false;
            }
        }
        return lengkap;
    }

    // An absent column and a record too short to reach it both read as an empty cell, so callers
    // need no check of their own.
    std::string_view sel(const Baris& b, int k) const {
        const int at = letak_[k];
        if (at < 0 || static_cast<std::size_t>(at) >= b.sel.size())
            return {};
        return trimmed(b.sel[static_cast<std::size_t>(at)]);
    }

    // The units line: no Story or Column named, and a P that is not a number.
    bool barisSatuan(const Baris& b) const {
        // A row with a numeric P but no Story or Column therefore goes on as data and gets its
        // messages there.
        return sel(b, Story).empty() && sel(b, Column).empty() && !bilangan(sel(b, P));
    }

    // Takes a unit for each of P, M2 and M3, so the two moments may differ in unit. All three are
    // looked up before the caller checks for errors. The 0 returned for an unknown unit is not
    // applied to a row, because the message recorded with it refuses the table.
    void satuanDari(const Baris& b) {
        auto satu = [&](int k, bool momen) -> double {
            const std::string_view s = sel(b, k);
            const std::optional<double> f = momen ? faktorSatuanMomen(s) : faktorSatuanGaya(s);
            if (!f) {
                salahSel(b.nomor, k,
                         "satuan \"" + visibleText(s) + "\" tidak dikenal; yang dikenal: " +
                             (momen ? SATUAN_MOMEN_DIKENAL : SATUAN_GAYA_DIKENAL) + ".");
                return 0;
            }
            return *f;
        };
        gaya_ = satu(P, false);
        const double m2 = satu(M2, true);
        const double m3 = satu(M3, true);
        momen_ = m3;
        momenM2_ = m2;
        satuanPerKolom_ = true;
    }

    double faktorPengaturan(std::optional<double> f, const std::string& teks, const char* kunciIni,
                            const char* dikenal) {
        if (!f) {
            out_.kesalahan.push_back("Tabel gaya \"" + visibleText(nama_) +
                                     "\" tidak memuat baris satuan, dan " + kunciIni + " = \"" +
                                     visibleText(teks) +
                                     "\" tidak dikenal; yang dikenal: " + dikenal + ".");
            return 0;
        }
        return *f;
    }

    // An empty result has already been reported against its cell; the caller need only notice that
    // the number of messages grew.
    std::optional<double> angka(const Baris& b, int k) {
        const std::string_view s = sel(b, k);
        const std::optional<double> v = bilangan(s);
        if (!v) {
            salahSel(b.nomor, k,
                     s.empty() ? std::string("kosong; diperlukan sebuah bilangan.")
                               : "\"" + visibleText(s) +
                                     "\" bukan bilangan terhingga (tanda desimal titik).");
        }
        return v;
    }

    void bacaBaris(const Baris& b) {
        BarisGaya g;
        g.baris = b.nomor;
        g.story = std::string(sel(b, Story));
        g.kolom = std::string(sel(b, Column));
        g.uniqueName = std::string(sel(b, UniqueName));
        g.outputCase = std::string(sel(b, OutputCase));
        g.caseType = std::string(sel(b, CaseType));
        g.stepType = std::string(sel(b, StepType));
        // Comparing with this count later tells whether this row failed. The checks in between all
        // run, so one pass reports each faulty cell of the row.
        const std::size_t sebelum = out_.kesalahan.size();
        for (const int k : {Story, Column, OutputCase}) {
            if (sel(b, k).empty())
                salahSel(b.nomor, k, "kosong.");
        }
        const std::optional<double> P_ = angka(b, P);
        const std::optional<double> M2_ = angka(b, M2);
        const std::optional<double> M3_ = angka(b, M3);
        // Station is optional, as a column and as a cell; when given, it must be a number and not
        // negative.
        if (letak_[Station] >= 0 && !sel(b, Station).empty()) {
            g.stationText = std::string(sel(b, Station));
            g.station = angka(b, Station);
            if (g.station && *g.station < 0)
                salahSel(b.nomor, Station,
                         "\"" + visibleText(g.stationText) +
                             "\" negatif; jarak dari ujung kolom tidak boleh "
                             "negatif.");
        }
        // The dereferences below depend on this return: each empty number added a message.
        if (out_.kesalahan.size() != sebelum)
            return;
        // Frame programs give compression as a negative P.
        const double P_kN = *P_ * gaya_;
        // With tekanNegatif, a P of -150 tonf is -1470.9975 kN and gives a Pu of 1470.9975.
        g.Pu = p_.tekanNegatif ? -P_kN : P_kN;
        // Without a units line both moments share the factor from the settings, which is in
        // momen_.
        const double m2 = *M2_ * (satuanPerKolom_ ? momenM2_ : momen_);
        const double m3 = *M3_ * momen_;
        // With muxDariM3, M2 = 10 and M3 = 40 give Mux = 40 and Muy = 10; without it they change
        // places.
        g.Mux = p_.muxDariM3 ? m3 : m2;
        g.Muy = p_.muxDariM3 ? m2 : m3;
        // Negative zero compares equal to 0, so the assignment replaces it with plain zero;
        // negating a P of 0 produces it.
        if (g.Pu == 0)
            g.Pu = 0; // no negative zero in the outputs
        out_.baris.push_back(std::move(g));
    }

    // Without a units line the settings give the units.
    void satuanPengaturan() {
        gaya_ = faktorPengaturan(faktorSatuanGaya(p_.satuanGaya), p_.satuanGaya, "satuan_gaya",
                                 SATUAN_GAYA_DIKENAL);
        momen_ = faktorPengaturan(faktorSatuanMomen(p_.satuanMomen), p_.satuanMomen, "satuan_momen",
                                  SATUAN_MOMEN_DIKENAL);
    }

    enum class Tahap { Awal, Judul, Satuan, Data, Ditolak };

    Tahap tahap_ = Tahap::Awal;
    const PengaturanGaya& p_;
    std::string nama_;
    // The cell index of each Kolom in a record, or -1 when the header lacks it. kenaliJudul fills
    // it before any cell is looked up.
    std::array<int, JUMLAH_KOLOM> letak_{};
    double gaya_ = 1;
    double momen_ = 1;   // M3, and M2 when the table gives one moment unit
    double momenM2_ = 1; // M2 from the units line
    bool satuanPerKolom_ = false;
    TabelGaya out_;
};

} // namespace

std::optional<double> faktorSatuanGaya(std::string_view satuan) {
    return cariSatuan(SATUAN_GAYA, satuan);
}

std::optional<double> faktorSatuanMomen(std::string_view satuan) {
    return cariSatuan(SATUAN_MOMEN, satuan);
}

std::string BarisGaya::nama() const {
    // Only the comparison ignores case and blanks; a Step Type other than max or min keeps its own
    // spelling in the name.
    const std::string k = kunci(stepType);
    if (k.empty())
        return outputCase;
    if (k == "max")
        return outputCase + " Max";
    if (k == "min")
        return outputCase + " Min";
    return outputCase + " " + stepType;
}

// The case of the extension does not matter, and an unknown or missing one counts as CSV.
FormatTabel formatDariNama(const std::filesystem::path& path) {
    const std::string ext = kunci(path.extension().string());
    if (ext == ".xlsx")
        return FormatTabel::Xlsx;
    if (ext == ".tsv")
        return FormatTabel::Tsv;
    return FormatTabel::Csv;
}

TabelGaya bacaTabelGaya(std::string_view bytes, FormatTabel format, const PengaturanGaya& p,
                        std::string_view nama) {
    Pembaca pembaca(p, nama);
    if (format == FormatTabel::Xlsx) {
        SelXlsx sel = bacaSelXlsx(bytes);
        if (!sel.kesalahan.empty()) {
            TabelGaya out;
            for (const std::string& k : sel.kesalahan)
                out.kesalahan.push_back("Tabel gaya \"" + visibleText(nama) + "\": " + k);
            return out;
        }
        Baris b;
        for (std::size_t r = 0; r < sel.baris.size(); ++r) {
            // Empty rows are kept by the sheet reader, so the index plus one is the row number the
            // spreadsheet shows.
            b.nomor = r + 1;
            b.sel = std::move(sel.baris[r]);
            pembaca.terima(b);
        }
        return pembaca.selesai();
    }
    // Checked for text formats only; a workbook is binary and has returned above.
    if (!isUtf8(bytes)) {
        TabelGaya out;
        out.kesalahan.push_back("Tabel gaya \"" + visibleText(nama) +
                                "\" bukan teks UTF-8; simpan ulang sebagai CSV UTF-8.");
        return out;
    }
    char pemisah = format == FormatTabel::Tsv ? '\t' : ',';
    if (format == FormatTabel::Csv) {
        // A text export whose header holds tabs and no commas is TSV.
        bool diputuskan = false;
        pecahRekaman(bytes, ',', [&](const RekamanTeks& b) {
            if (diputuskan || kosong(b) || judulTabel(b))
                return !diputuskan;
            // Split at commas, a header without any is a single cell; a tab inside it shows that
            // tabs separate the columns. The pass ends at this record.
            if (b.sel.size() == 1 && b.sel[0].find('\t') != std::string::npos)
                pemisah = '\t';
            diputuskan = true;
            return false;
        });
    }
    // Starts again from the beginning with the chosen separator, so the title is seen again and
    // the lines are numbered from 1.
    pecahRekaman(bytes, pemisah, [&](const RekamanTeks& b) {
        pembaca.terima(b);
        return true;
    });
    return pembaca.selesai();
}

TabelGaya bacaFileTabelGaya(const std::filesystem::path& path, const PengaturanGaya& p) {
    const std::string nama = path.filename().string();
    // Asking for one byte more than allowed tells a file of exactly 64 MiB, which is accepted,
    // from a larger one.
    ReadResult r = readWholeFile(path, MAX_TABEL_GAYA_BYTES + 1);
    TabelGaya out;
    if (!r.exists) {
        out.kesalahan.push_back("Tabel gaya \"" + visibleText(nama) + "\" tidak ditemukan.");
        return out;
    }
    if (r.failure) {
        out.kesalahan.push_back(r.failure->message());
        return out;
    }
    // Both tests are needed: a file one byte over the maximum fits the read limit and is not
    // marked truncated, so only its size gives it away.
    if (r.truncated || r.bytes.size() > MAX_TABEL_GAYA_BYTES) {
        out.kesalahan.push_back("Tabel gaya \"" + visibleText(nama) + "\" lebih besar dari " +
                                std::to_string(MAX_TABEL_GAYA_BYTES / (1024 * 1024)) +
                                " MiB; tidak dibaca.");
        return out;
    }
    return bacaTabelGaya(r.bytes, formatDariNama(path), p, nama);
}

} // namespace kolom
