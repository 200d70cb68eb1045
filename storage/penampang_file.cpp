/*
 * Turns the CSV text of a section table into named sections, or into a list of faults: one fault
 * anywhere refuses the whole table. The text is split into records, the first record is compared
 * with the expected header, and each later one is wrapped in a Baris, through which bacaBaris
 * reads the cells and builds the section. The Baris objects of one table share a fault list, while
 * each keeps its own flag for its row. Reading goes on after a bad row, so one run reports the
 * faults of many rows. A record's cell count must be checked before its cells are indexed.
 */
#include "storage/penampang_file.h"

#include "engine/geometri.h"
#include "engine/plain_number.h"
#include "storage/beban_file.h"
#include "storage/file_io.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>

namespace kolom {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

// The enumerators are positions: they index a record's cells, their line numbers and NAMA_KOLOM
// alike. Their order must match NAMA_KOLOM and PENAMPANG_HEADER, so a new column goes into all
// three at the same place, ahead of JUMLAH_KOLOM, which is the count.
enum Kolom : std::size_t {
    NAMA,
    BENTUK,
    B,
    H,
    D,
    CX,
    CY,
    SELIMUT,
    DIA,
    NX,
    NY,
    N,
    TITIK,
    BATANG,
    SENGKANG,
    FC,
    FY,
    JUMLAH_KOLOM,
};

// The header row is compared with these names, case included, and fault messages take the column's
// name from here. A name left out at the end would still compile and leave an empty string in the
// last slot.
constexpr std::array<std::string_view, JUMLAH_KOLOM> NAMA_KOLOM = {
    "nama", "bentuk", "b", "h",     "D",      "cx",       "cy", "selimut", "dia",
    "nx",   "ny",     "n", "titik", "batang", "sengkang", "fc", "fy"};

// A refused table lists this many faults; the rest are counted.
constexpr std::size_t MAX_KESALAHAN = 20;
// A record holds at most this many cells before the rest are only counted.
constexpr std::size_t MAX_SEL = 64;
// Counted in bytes, so a name with letters outside ASCII reaches the limit with fewer than 200
// characters.
constexpr std::size_t MAX_NAMA = 200;

// MAX_SEL is larger than JUMLAH_KOLOM (64 against 17), so a record whose jumlahSel equals
// JUMLAH_KOLOM has all its cells in sel. sel and barisSel grow together and keep the same length.
struct Rekaman {
    std::size_t baris = 0;             // the line it starts on, from 1
    std::vector<std::string> sel;      // at most MAX_SEL
    std::vector<std::size_t> barisSel; // the line each cell starts on
    std::size_t jumlahSel = 0;         // also those beyond MAX_SEL
};

// When galat is set, rekaman is empty, so a caller cannot go on with half a table.
struct Pecahan {
    std::vector<Rekaman> rekaman;
    std::string galat; // the first fault of the text's structure; empty when none
};

// RFC 4180 with ',' between cells and LF or CR LF at line ends; a blank line is skipped.
Pecahan pecah(std::string_view t) {
    Pecahan out;
    const std::size_t n = t.size();
    std::size_t i = t.substr(0, BOM.size()) == BOM ? BOM.size() : 0;
    std::size_t baris = 1;
    // A structural fault ends the split at once: after a misplaced quote the borders of the later
    // cells can no longer be trusted. The records gathered so far are dropped.
    auto gagal = [&](std::size_t l, std::size_t kolom, const std::string& why) {
        out.galat =
            "baris " + std::to_string(l) + ", kolom ke-" + std::to_string(kolom) + ": " + why;
        out.rekaman.clear();
        return out;
    };
    while (i < n) {
        Rekaman r;
        r.baris = baris;
        bool berkutip = false;
        for (;;) {
            const std::size_t kolom = r.jumlahSel + 1;
            // Kept apart from baris because a quoted cell may span lines: baris moves on while the
            // cell is read, and faults should name the line where it opens.
            const std::size_t mulai = baris;
            std::string sel;
            if (i < n && t[i] == '"') {
                berkutip = true;
                ++i;
                bool tutup = false;
                // Copies the text between quotes run by run. For "a""b" the first run gives a, the
                // doubled quote adds a single quote character, the next run gives b, and the last
                // quote closes the cell, which then holds a"b.
                while (i < n) {
                    const std::size_t q = t.find('"', i);
                    const std::size_t stop = q == std::string_view::npos ? n : q;
                    const std::string_view run = t.substr(i, stop - i);
                    sel.append(run);
                    // Line breaks inside quotes belong to the cell but still count as lines of the
                    // file. Only LF is counted, so a CR LF pair counts once.
                    baris += static_cast<std::size_t>(std::count(run.begin(), run.end(), '\n'));
                    i = stop;
                    if (i >= n)
                        break;
                    if (i + 1 < n && t[i + 1] == '"') {
                        sel += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    tutup = true;
                    break;
                }
                if (!tutup)
                    return gagal(mulai, kolom, "tanda kutip pembuka tidak ditutup.");
                // A closing quote may be followed only by a comma, LF, CR LF or the end of the
                // text. Blanks after it are refused too.
                const bool akhir = i >= n || t[i] == ',' || t[i] == '\n' ||
                                   (t[i] == '\r' && i + 1 < n && t[i + 1] == '\n');
                if (!akhir)
                    return gagal(baris, kolom,
                                 "setelah tanda kutip penutup harus ada koma atau akhir baris.");
            } else {
                const std::size_t awal = i;
                while (i < n && t[i] != ',' && t[i] != '\n' && t[i] != '\r') {
                    if (t[i] == '"')
                        return gagal(baris, kolom,
                                     "tanda kutip hanya boleh mengapit seluruh isian (tulis \"\" "
                                     "di dalam isian berkutip).");
                    ++i;
                }
                sel.assign(t.substr(awal, i - awal));
                // The scan above stops at any CR, so this decides whether it begins a CR LF pair.
                // A CR as the very last character of the text is refused as well.
                if (i < n && t[i] == '\r' && !(i + 1 < n && t[i + 1] == '\n'))
                    return gagal(baris, kolom,
                                 "akhir baris CR tanpa LF; yang boleh LF atau CR LF.");
            }
            // Surplus cells are parsed and counted but not stored, so a line of very many commas
            // costs little memory and its true cell count can still be reported.
            if (r.sel.size() < MAX_SEL) {
                r.sel.push_back(std::move(sel));
                r.barisSel.push_back(mulai);
            }
            ++r.jumlahSel;
            // After a comma the loop runs once more even at the end of the text, so "a," gives two
            // cells, the second one empty.
            if (i < n && t[i] == ',') {
                ++i;
                continue;
            }
            // A CR that gets this far is followed by LF, since both branches above refuse any
            // other; it is stepped over so that the LF ends the record.
            if (i < n && t[i] == '\r')
                ++i;
            if (i < n && t[i] == '\n') {
                ++i;
                ++baris;
            }
            break;
        }
        // Only a line with nothing on it is skipped. A line holding just "" or just blanks stays a
        // record and later fails the column count.
        if (r.jumlahSel == 1 && r.sel[0].empty() && !berkutip)
            continue;
        // One record more than MAX_PENAMPANG is allowed for the header. With the limit at 1000,
        // records 1 to 1001 are kept and the next one refuses the table before the rest of the
        // text is split.
        if (out.rekaman.size() == MAX_PENAMPANG + 1) {
            out.galat = "baris " + std::to_string(r.baris) + ": paling banyak " +
                        std::to_string(MAX_PENAMPANG) + " penampang (dan satu baris kepala).";
            out.rekaman.clear();
            return out;
        }
        out.rekaman.push_back(std::move(r));
    }
    return out;
}

// Changes ASCII letters only and does not depend on the locale; the bytes of other UTF-8
// characters pass through as they are.
std::string hurufKecil(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A number as the table writes it: optional blanks and sign, "." as decimal point,
// optional exponent; finite.
std::optional<double> bacaAngka(std::string_view text) {
    std::string_view t = trimmed(text);
    // std::from_chars does not accept a leading plus sign, so it is taken off first.
    if (!t.empty() && t[0] == '+')
        t.remove_prefix(1);
    // Refuses words such as "inf" and "nan", which from_chars would read as numbers. "-inf" passes
    // this test and is caught by the isfinite test below.
    if (t.empty() || !((t[0] >= '0' && t[0] <= '9') || t[0] == '-' || t[0] == '.'))
        return std::nullopt;
    double v = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    // The parse must use up the whole cell: "12,5" stops at the comma and "400mm" at the m, and
    // both are refused. A number too large for a double, such as 1e999, comes back with an error
    // code.
    if (res.ec != std::errc{} || res.ptr != t.data() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A limit as the messages write it: whole numbers without an exponent.
std::string batasTeks(double v) {
    // 100000 is whole and below 1e15, so it is written with no decimals; a limit such as 12.5 goes
    // to shortestText.
    return std::floor(v) == v && std::abs(v) < 1e15 ? fixedText(v, 0) : shortestText(v);
}

std::string kutip(std::string_view s) {
    return "\"" + visibleText(trimmed(s)) + "\"";
}

const std::string CONTOH_ANGKA = " (tanda desimal titik, mis. 400 atau 12.5)";

// The cells of one record, and the faults found in them.
class Baris {
public:
    // Holds references to the record and to the fault list, so both must outlive this object. The
    // list is shared by all rows of the table, while salah_ speaks for this row alone.
    Baris(const Rekaman& r, std::vector<std::string>& kesalahan) : r_(r), kesalahan_(kesalahan) {}

    std::size_t nomor() const noexcept { return r_.baris; }
    // Precondition: the record has JUMLAH_KOLOM stored cells, since the index is not checked here.
    // The view points into the record and is valid as long as the record is unchanged.
    std::string_view sel(Kolom k) const { return trimmed(r_.sel[k]); }
    bool kosong(Kolom k) const { return sel(k).empty(); }
    bool adaSalah() const noexcept { return salah_; }

    // Every refusal of a cell goes through here, so the flag and the list cannot disagree. The
    // line named is the one where the cell starts, which can lie below the row's first line when
    // an earlier quoted cell spans lines.
    void salah(Kolom k, const std::string& why) {
        salah_ = true;
        kesalahan_.push_back("baris " + std::to_string(r_.barisSel[k]) + ", kolom " +
                             std::string(NAMA_KOLOM[k]) + ": " + why);
    }

    // A required cell read as a number above 0 and at most `high`; unset where refused.
    std::optional<double> positif(Kolom k, double high, const std::string& satuan) {
        if (kosong(k)) {
            salah(k, "kosong; bentuk ini memerlukannya.");
            return std::nullopt;
        }
        const std::optional<double> v = bacaAngka(sel(k));
        if (!v) {
            salah(k, kutip(sel(k)) + " bukan bilangan terhingga" + CONTOH_ANGKA + ".");
            return std::nullopt;
        }
        // The upper limit itself is allowed, zero is not: with a limit of 100000, 100000 passes
        // while 0 and 100000.5 are refused.
        if (!(*v > 0) || *v > high) {
            salah(k, kutip(sel(k)) + " di luar batas: harus lebih besar dari 0 dan paling besar " +
                         batasTeks(high) + satuan + ".");
            return std::nullopt;
        }
        return v;
    }

    // A required whole count from low to high.
    std::optional<int> cacah(Kolom k, int low, int high) {
        if (kosong(k)) {
            salah(k, "kosong; bentuk ini memerlukannya.");
            return std::nullopt;
        }
        const std::optional<double> v = bacaAngka(sel(k));
        // The value is read as a double, so "3.0" and "3e0" count as 3 while "2.5" is refused. The
        // range test comes before the cast to int, which would be undefined for a value an int
        // cannot hold.
        if (!v || std::floor(*v) != *v || *v < low || *v > high) {
            salah(k, kutip(sel(k)) + " harus bilangan bulat dari " + std::to_string(low) +
                         " sampai " + std::to_string(high) + ".");
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }

    // Cells the shape does not read must be empty, so that none is silently ignored.
    void harusKosong(std::initializer_list<Kolom> kolom, const std::string& sebab) {
        // Goes through all the listed columns without stopping, so each surplus cell gets its own
        // fault.
        for (Kolom k : kolom)
            if (!kosong(k))
                salah(k, "tidak dipakai " + sebab + "; kosongkan isian ini (tertulis " +
                             kutip(sel(k)) + ").");
    }

    // A list "a b; a b; …" of `count` numbers per item; unset where refused.
    std::optional<std::vector<std::vector<double>>>
    daftar(Kolom k, std::size_t count, std::size_t most, const char* what, const char* bentuk) {
        if (kosong(k)) {
            salah(k, "kosong; bentuk ini memerlukannya.");
            return std::nullopt;
        }
        std::vector<std::vector<double>> out;
        std::string_view rest = sel(k);
        std::size_t nomor = 0;
        while (!rest.empty()) {
            const std::size_t semi = rest.find(';');
            const std::string_view item =
                trimmed(rest.substr(0, semi == std::string_view::npos ? rest.size() : semi));
            // When the ';' just found is the last character, rest becomes empty and the loop ends
            // without taking an empty item.
            rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
            ++nomor;
            // One ';' may close the list.
            if (item.empty() && trimmed(rest).empty() && semi != std::string_view::npos &&
                nomor > 1)
                break;
            // Tested before the item is parsed, so a list far over the limit is given up at item
            // most + 1 instead of being read to its end.
            if (out.size() == most) {
                salah(k, "paling banyak " + std::to_string(most) + " " + what + ".");
                return std::nullopt;
            }
            std::vector<double> values;
            std::size_t p = 0;
            bool sah = true;
            while (p < item.size()) {
                while (p < item.size() && isBlank(item[p]))
                    ++p;
                const std::size_t q0 = p;
                while (p < item.size() && !isBlank(item[p]))
                    ++p;
                if (p == q0)
                    break;
                const std::optional<double> v = bacaAngka(item.substr(q0, p - q0));
                // A number too many is refused as soon as it is met; one too few shows only after
                // the loop, where the size is compared with count. The magnitude test covers
                // negative coordinates as well.
                if (!v || std::abs(*v) > MAX_PANJANG_MM || values.size() == count) {
                    sah = false;
                    break;
                }
                values.push_back(*v);
            }
            // An empty item between two semicolons, as in "0 0;;400 0", has no values and is
            // refused here. The first bad item ends the list, so a cell gives at most one such
            // fault.
            if (!sah || values.size() != count) {
                salah(k, std::string(what) + " ke-" + std::to_string(nomor) + " " + kutip(item) +
                             " harus " + bentuk + ", tiap bilangan paling besar " +
                             batasTeks(MAX_PANJANG_MM) + " mm dalam besarnya" + CONTOH_ANGKA +
                             "; pisahkan " + what + " dengan titik koma.");
                return std::nullopt;
            }
            out.push_back(std::move(values));
        }
        return out;
    }

    std::optional<std::vector<BatangDiberikan>> batang() {
        const auto items =
            daftar(BATANG, 3, MAX_BATANG, "batang", "tiga bilangan x y dia (mm) dipisah spasi");
        if (!items)
            return std::nullopt;
        std::vector<BatangDiberikan> out;
        for (std::size_t i = 0; i < items->size(); ++i) {
            const std::vector<double>& v = (*items)[i];
            // daftar limits only the magnitude of its numbers, because coordinates may be negative
            // or zero. The diameter, the third number of each item, therefore needs its own test.
            if (!(v[2] > 0)) {
                salah(BATANG, "batang ke-" + std::to_string(i + 1) +
                                  ": diameter harus lebih besar dari 0 mm.");
                return std::nullopt;
            }
            out.push_back(BatangDiberikan{v[0], v[1], v[2]});
        }
        return out;
    }

    std::optional<std::vector<Titik2>> titik() {
        const auto items =
            daftar(TITIK, 2, MAX_TITIK_POLIGON, "titik", "dua bilangan x y (mm) dipisah spasi");
        if (!items)
            return std::nullopt;
        std::vector<Titik2> out;
        for (const std::vector<double>& v : *items)
            out.push_back(Titik2{v[0], v[1]});
        return out;
    }

private:
    // Line breaks count as blanks because a quoted list may be spread over several lines.
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    const Rekaman& r_;
    std::vector<std::string>& kesalahan_;
    bool salah_ = false;
};

// Gives 0 for a section without bars.
double diaTerbesar(const Section& s) {
    double d = 0;
    for (const Tulangan& t : s.bars)
        d = std::max(d, t.dia);
    return d;
}

// The bars of a built section checked against its outline and each other; the faults
// name the cells that placed them.
void periksaBatangBaris(Baris& row, const Section& s, Kolom k, const std::string& sebab) {
    // Each message from the check becomes a fault of its own on cell k, with sebab in front. This
    // runs after the section is built, so a caller must look at adaSalah again afterwards.
    for (const std::string& m : periksaBatang(s))
        row.salah(k, sebab + m);
}

// Builds the section of one row, or returns unset with the reasons already in the row's fault
// list. Within a shape's branch the cells are read first and tested together afterwards, so that
// one pass names several bad cells. The geometry is built only once the row has no fault so far,
// and that includes a fault in its name.
std::optional<PenampangBernama> bacaBaris(Baris& row) {
    PenampangBernama p;
    p.nama = std::string(row.sel(NAMA));
    p.data = builtInDefaults();
    p.data.Pu = 0;
    p.data.Mu = 0;

    Sengkang sengkang = Sengkang::Ikat;
    const std::string sk = hurufKecil(row.sel(SENGKANG));
    if (sk == "spiral")
        sengkang = Sengkang::Spiral;
    else if (!sk.empty() && sk != "ikat")
        row.salah(SENGKANG, kutip(row.sel(SENGKANG)) +
                                " tidak dikenal; yang boleh ikat, spiral atau kosong (ikat).");

    // Read before the shape is known, so faults in the strengths are reported even when the shape
    // is unknown. The values are stored only at the end.
    const std::optional<double> fc = row.positif(FC, MAX_KUAT_MPA, " MPa");
    const std::optional<double> fy = row.positif(FY, MAX_KUAT_MPA, " MPa");
    const bool adaBatang = !row.kosong(BATANG);
    const std::string bentuk = hurufKecil(row.sel(BENTUK));

    if (bentuk == "persegi") {
        const char* sebab = "untuk bentuk persegi";
        row.harusKosong({D, SELIMUT, N, TITIK}, sebab);
        const auto b = row.positif(B, MAX_PANJANG_MM, " mm");
        const auto h = row.positif(H, MAX_PANJANG_MM, " mm");
        if (adaBatang) {
            row.harusKosong({CX, CY, DIA, NX, NY}, "bila batang diberikan");
            const auto bars = row.batang();
            if (!b || !h || !bars || row.adaSalah())
                return std::nullopt;
            // Placeholders go into a copy, so they do not reach p.data. sectionOf lays out a
            // pattern from these fields, here 2 by 2 bars, and gantiBatang then puts the row's own
            // bars in its place.
            DataKolom d = p.data;
            d.b = *b;
            d.h = *h;
            d.dia = 1; // a placeholder for a pattern that is replaced at once
            d.cx = d.cy = 1;
            d.nx = d.ny = 2;
            p.section = gantiBatang(sectionOf(d), *bars);
            p.data.b = *b;
            p.data.h = *h;
            p.data.dia = diaTerbesar(p.section);
            p.data.cx = p.data.cy = p.data.nx = p.data.ny = 0;
            periksaBatangBaris(row, p.section, BATANG, "");
        } else {
            const auto dia = row.positif(DIA, MAX_PANJANG_MM, " mm");
            // Shared by cx and cy. The cover must be below half the side (b = 400 allows anything
            // under 200), and half the bar must fit within it: dia 25 with cx 10 fails because
            // 12.5 > 10. When the side or the diameter is unset the comparison is skipped, since
            // that cell has its own fault already.
            auto cover = [&](Kolom k, const std::optional<double>& side, const char* nama) {
                const auto c = row.positif(k, MAX_PANJANG_MM, " mm");
                if (c && side && !(*c < *side / 2)) {
                    row.salah(k, kutip(row.sel(k)) + " harus lebih kecil dari " + nama + "/2 (" +
                                     shortestText(*side / 2) + " mm).");
                    return std::optional<double>{};
                }
                if (c && dia && *dia / 2 > *c) {
                    row.salah(DIA, "setengahnya (" + shortestText(*dia / 2) + " mm) melebihi " +
                                       std::string(NAMA_KOLOM[k]) + " (" + shortestText(*c) +
                                       " mm): tulangan menonjol keluar penampang.");
                    return std::optional<double>{};
                }
                return c;
            };
            const auto cx = cover(CX, b, "b");
            const auto cy = cover(CY, h, "h");
            const auto nx = row.cacah(NX, 2, MAX_NX);
            const auto ny = row.cacah(NY, 2, MAX_LAPIS);
            if (!b || !h || !dia || !cx || !cy || !nx || !ny || row.adaSalah())
                return std::nullopt;
            p.data.b = *b;
            p.data.h = *h;
            p.data.cx = *cx;
            p.data.cy = *cy;
            p.data.dia = *dia;
            p.data.nx = *nx;
            p.data.ny = *ny;
            p.section = sectionOf(p.data);
            // The layout comes from seven cells together, so the fault is attached to nx and the
            // prefix names all seven.
            periksaBatangBaris(row, p.section, NX, "tata letak b, h, cx, cy, dia, nx, ny: ");
        }
    } else if (bentuk == "bulat") {
        const char* sebab = "untuk bentuk bulat";
        row.harusKosong({B, H, CX, CY, NX, NY, TITIK}, sebab);
        const auto diameter = row.positif(D, MAX_PANJANG_MM, " mm");
        if (adaBatang) {
            row.harusKosong({SELIMUT, DIA, N}, "bila batang diberikan");
            const auto bars = row.batang();
            if (!diameter || !bars || row.adaSalah())
                return std::nullopt;
            // The circle is made with cover, diameter and bar count 0, and the bars of the row are
            // put in afterwards.
            p.section = gantiBatang(sectionBulat(*diameter, 0, 0, 0, sengkang), *bars);
            periksaBatangBaris(row, p.section, BATANG, "");
        } else {
            const auto selimut = row.positif(SELIMUT, MAX_PANJANG_MM, " mm");
            // Half the diameter is itself refused: with D = 600 a cover of 300 fails and 299
            // passes. The fault only sets the row's flag; the test further down returns.
            if (selimut && diameter && !(*selimut < *diameter / 2))
                row.salah(SELIMUT, kutip(row.sel(SELIMUT)) + " harus lebih kecil dari D/2 (" +
                                       shortestText(*diameter / 2) + " mm).");
            const auto dia = row.positif(DIA, MAX_PANJANG_MM, " mm");
            const auto n = row.cacah(N, 1, static_cast<int>(MAX_BATANG));
            if (!diameter || !selimut || !dia || !n || row.adaSalah())
                return std::nullopt;
            p.section = sectionBulat(*diameter, *selimut, *dia, *n, sengkang);
            p.selimut = *selimut;
            periksaBatangBaris(row, p.section, N, "tata letak D, selimut, dia, n: ");
        }
        // A circle has no b and h of its own, so both take the diameter as its extents.
        p.data.b = p.data.h = *diameter;
        p.data.dia = diaTerbesar(p.section);
        p.data.cx = p.data.cy = p.data.nx = p.data.ny = 0;
    } else if (bentuk == "poligon") {
        row.harusKosong({B, H, D, CX, CY, SELIMUT, DIA, NX, NY, N}, "untuk bentuk poligon");
        const auto titik = row.titik();
        if (!adaBatang)
            row.salah(BATANG, "kosong; bentuk poligon memerlukan batang \"x y dia; …\".");
        // batang() would add a second "kosong" fault for an empty cell, so it is called only when
        // the cell has content.
        const auto bars = adaBatang ? row.batang() : std::nullopt;
        if (titik)
            for (const std::string& m : periksaPoligon(*titik))
                row.salah(TITIK, m);
        // Faults found by periksaPoligon have set the flag by now, so no section is built from an
        // outline it objected to.
        if (!titik || !bars || row.adaSalah())
            return std::nullopt;
        p.section = sectionPoligon(*titik, *bars, sengkang);
        periksaBatangBaris(row, p.section, BATANG, "");
        p.data.b = p.section.b;
        p.data.h = p.section.h;
        p.data.dia = diaTerbesar(p.section);
        p.data.cx = p.data.cy = p.data.nx = p.data.ny = 0;
    } else {
        // Without a known shape it is undecided which cells are needed, so the shape's cells are
        // not read and the row ends here.
        row.salah(BENTUK, row.kosong(BENTUK)
                              ? std::string("kosong; yang boleh persegi, bulat atau poligon.")
                              : kutip(row.sel(BENTUK)) +
                                    " tidak dikenal; yang boleh persegi, bulat atau poligon.");
        return std::nullopt;
    }
    // Needed although each branch tested the flag before building: the bar checks made after the
    // build may have added faults.
    if (row.adaSalah() || !fc || !fy)
        return std::nullopt;
    // Set here for all three shapes, because sectionOf is not given the ties. The warnings are
    // computed last, from the finished section.
    p.section.sengkang = sengkang;
    p.data.fc = *fc;
    p.data.fy = *fy;
    p.peringatan = peringatanPenampang(p.section);
    return p;
}

// Returns the reason a name is refused, or unset when it is acceptable. The colon is reserved
// because the command line joins file and name with one.
std::optional<std::string> masalahNama(std::string_view nama) {
    if (nama.empty())
        return "kosong; setiap penampang memerlukan nama.";
    if (nama.size() > MAX_NAMA)
        return "paling panjang " + std::to_string(MAX_NAMA) + " bita.";
    for (char c : nama) {
        // Without the cast, the bytes of non-ASCII UTF-8 characters would be negative where char
        // is signed and would be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return kutip(nama) + " memuat karakter kendali.";
        if (c == ':')
            return kutip(nama) +
                   " memuat \":\", yang memisahkan nama dari berkas pada --penampang BERKAS:NAMA.";
    }
    return std::nullopt;
}

} // namespace

// The checks run from cheap to costly: size, encoding, structure, header, then rows. A failure in
// the first four returns at once with a single fault, and only row faults are collected.
HasilPenampang bacaPenampang(std::string_view teks) {
    HasilPenampang out;
    std::vector<std::string>& kesalahan = out.kesalahan;
    if (teks.size() > MAX_PENAMPANG_BYTES) {
        kesalahan.push_back("Tabel penampang lebih besar dari " +
                            std::to_string(MAX_PENAMPANG_BYTES / (1024 * 1024)) +
                            " MiB; tabel sebesar itu tidak dibaca.");
        return out;
    }
    if (!isUtf8(teks)) {
        kesalahan.push_back("Tabel penampang bukan teks UTF-8; simpan berkas sebagai CSV UTF-8.");
        return out;
    }
    Pecahan pecahan = pecah(teks);
    if (!pecahan.galat.empty()) {
        kesalahan.push_back(pecahan.galat);
        return out;
    }
    const std::vector<Rekaman>& rekaman = pecahan.rekaman;
    const std::string kepala = "baris 1 harus kepala tabel " + std::string(PENAMPANG_HEADER);
    if (rekaman.empty()) {
        kesalahan.push_back("Tabel penampang kosong; " + kepala + ".");
        return out;
    }
    const Rekaman& k0 = rekaman[0];
    // Runs to the larger of the expected and the actual count, so missing and surplus columns are
    // both caught. A header that lacks only its last cell stops at k = 16, where fy is expected
    // and nothing is written. The first mismatch ends the check, since one shifted column would
    // make all later ones differ.
    for (std::size_t k = 0; k < JUMLAH_KOLOM || k < k0.jumlahSel; ++k) {
        const bool ada = k < k0.sel.size();
        if (k < JUMLAH_KOLOM && ada && trimmed(k0.sel[k]) == NAMA_KOLOM[k])
            continue;
        const std::string tertulis =
            ada ? kutip(k0.sel[k]) : std::string(k < k0.jumlahSel ? "isian lain" : "tidak ada");
        kesalahan.push_back("baris " + std::to_string(k0.baris) + ", kolom ke-" +
                            std::to_string(k + 1) + ": " + kepala + "; kolom ke-" +
                            std::to_string(k + 1) + " " +
                            (k < JUMLAH_KOLOM ? "harus " + std::string(NAMA_KOLOM[k]) + ", "
                                              : std::string("berlebih, ")) +
                            "tertulis " + tertulis + ".");
        return out;
    }

    std::map<std::string, std::size_t, std::less<>> dipakai;
    // Gathers every row fault first, so that the closing line can say how many were left out.
    std::vector<std::string> semua;
    std::vector<PenampangBernama> penampang;
    for (std::size_t i = 1; i < rekaman.size(); ++i) {
        const Rekaman& r = rekaman[i];
        // This test also guards Baris, which indexes the cells without checking.
        if (r.jumlahSel != JUMLAH_KOLOM) {
            semua.push_back("baris " + std::to_string(r.baris) + ": " +
                            std::to_string(r.jumlahSel) + " kolom; setiap baris harus " +
                            std::to_string(JUMLAH_KOLOM) + " kolom seperti kepala tabel.");
            continue;
        }
        Baris row(r, semua);
        if (const std::optional<std::string> m = masalahNama(row.sel(NAMA))) {
            row.salah(NAMA, *m);
        } else {
            const std::string nama(row.sel(NAMA));
            // emplace keeps the first entry, so a third use of a name also points to the line of
            // the first. The name is recorded even if its row fails later, so a repeat is reported
            // either way.
            const auto [at, baru] = dipakai.emplace(nama, r.baris);
            if (!baru)
                row.salah(NAMA, kutip(nama) + " sudah dipakai di baris " +
                                    std::to_string(at->second) + "; setiap nama hanya sekali.");
        }
        // Called even when the name was refused, so the row's other faults are listed in the same
        // run.
        std::optional<PenampangBernama> p = bacaBaris(row);
        if (p && !row.adaSalah())
            penampang.push_back(std::move(*p));
    }
    if (!semua.empty()) {
        // With 25 faults, 20 are listed and the closing line counts the other 5.
        const std::size_t tampil = std::min(semua.size(), MAX_KESALAHAN);
        kesalahan.assign(semua.begin(), semua.begin() + static_cast<std::ptrdiff_t>(tampil));
        if (semua.size() > tampil)
            kesalahan.push_back("\u2026 dan " + std::to_string(semua.size() - tampil) +
                                " kesalahan lainnya.");
        return out;
    }
    out.penampang = std::move(penampang);
    return out;
}

HasilPenampang bacaFilePenampang(const std::string& path) {
    HasilPenampang out;
    // One byte more than the limit is asked for, so a file of exactly the limit can be told from a
    // larger one.
    const ReadResult read = readWholeFile(path, MAX_PENAMPANG_BYTES + 1);
    if (!read.exists) {
        out.kesalahan.push_back("Berkas penampang \"" + path + "\" tidak ditemukan.");
        return out;
    }
    if (read.failure) {
        out.kesalahan.push_back(read.failure->message());
        return out;
    }
    if (read.truncated || read.bytes.size() > MAX_PENAMPANG_BYTES) {
        out.kesalahan.push_back("Berkas penampang \"" + path + "\" lebih besar dari " +
                                std::to_string(MAX_PENAMPANG_BYTES / (1024 * 1024)) +
                                " MiB; tabel sebesar itu tidak dibaca.");
        return out;
    }
    out = bacaPenampang(read.bytes);
    // bacaPenampang does not know the file, so the path is put in front of each of its messages
    // here.
    for (std::string& m : out.kesalahan)
        m = "Berkas penampang \"" + path + "\": " + m;
    return out;
}

// Compares names byte for byte. The pointer refers to an element of hasil.penampang, so it is
// valid only while that vector lives unchanged; susunProyek relies on this to work out the
// element's index.
const PenampangBernama* cariPenampang(const HasilPenampang& hasil, std::string_view nama) {
    for (const PenampangBernama& p : hasil.penampang)
        if (p.nama == nama)
            return &p;
    return nullptr;
}

} // namespace kolom
