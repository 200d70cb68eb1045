/*
 * Loads a project folder: its settings, sections, columns and force table, joined into one Proyek
 * or refused with a list of faults. muatProyek reads the files and gathers the faults of all of
 * them; only when there are none does susunProyek link each column to its section and each load
 * row to its column. Links are kept as indices into the project's own vectors, so the order of
 * those vectors must not change afterwards. ujungBeban works on the finished force table and
 * finds, for each load row, the rows at the two ends of the column.
 */
#include "storage/proyek.h"

#include "storage/beban_file.h"
#include "storage/file_io.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace kolom {

namespace {

std::string lower(std::string_view s) {
    std::string k(s);
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char before the call.
    for (char& c : k)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

// The whole trimmed text must be one finite number: "12,5" and "3 m" are refused because the parse
// stops early, and "inf" by the isfinite test. A leading plus is removed since std::from_chars
// does not take one.
std::optional<double> angka(std::string_view t) {
    t = trimmed(t);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc{} || r.ptr != t.data() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string kutip(std::string_view s) {
    return "\"" + visibleText(s) + "\"";
}

// A name of a file inside the project folder: no folder above it, no absolute path.
bool namaDiDalam(const std::string& nama) {
    const std::filesystem::path p(nama);
    if (nama.empty() || p.is_absolute())
        return false;
    // Compared part by part, so "a..b.csv" passes while "../gaya.csv" does not. "x/../gaya.csv" is
    // refused as well, although it would lead back into the folder. A plain subfolder is allowed.
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

// The key of one load of one column at one station: the column, the Output Case, the Step
// Type in lower case and the Station's value.
const std::string& kunciBeban(std::string& k, std::size_t kolom, const BarisGaya& g) {
    // Builds the key in the caller's string, so one buffer serves all rows of a large table; the
    // result is that same string and changes with the next call. The column's index has a fixed
    // width and the texts end in a zero byte, so that neighbouring parts do not run together.
    k.assign(reinterpret_cast<const char*>(&kolom), sizeof kolom);
    k.append(g.outputCase).append(1, '\0').append(lower(g.stepType)).append(1, '\0');
    // A row without a station adds nothing here, so its key differs from that of a row at station
    // 0.
    if (g.station) {
        // -0 and 0 are the same station.
        const double s = *g.station == 0 ? 0.0 : *g.station;
        k.append(reinterpret_cast<const char*>(&s), sizeof s);
    }
    return k;
}

} // namespace

// Faults are collected line by line and do not stop the reading. A setting whose value is refused
// keeps its default, so the caller must look at kesalahan before using pengaturan.
PengaturanParse parseProyekIni(std::string_view teks) {
    PengaturanParse out;
    PengaturanProyek& p = out.pengaturan;
    std::string bagian;
    std::size_t nomor = 0;
    // Keys met so far, in lower case. The list is kept for the whole text, so a key repeated under
    // a second [proyek] heading is caught too.
    std::vector<std::string> dilihat;
    if (!isUtf8(teks)) {
        out.kesalahan.push_back("\"proyek.ini\" bukan teks UTF-8.");
        return out;
    }
    while (!teks.empty()) {
        ++nomor;
        const std::size_t nl = teks.find('\n');
        std::string_view line = teks.substr(0, nl);
        teks = nl == std::string_view::npos ? std::string_view{} : teks.substr(nl + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (nomor == 1 && line.substr(0, 3) == "\xEF\xBB\xBF")
            line.remove_prefix(3);
        line = trimmed(line);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        const std::string where = "\"proyek.ini\" baris " + std::to_string(nomor);
        if (line.front() == '[') {
            // Also keeps the substr below in range: a lone "[" ends in "[" and is refused here, so
            // a line that passes has at least two characters. After a malformed heading the
            // previous section stays in force.
            if (line.back() != ']') {
                out.kesalahan.push_back(where + ": judul bagian harus berbentuk [nama].");
                continue;
            }
            bagian = lower(trimmed(line.substr(1, line.size() - 2)));
            continue;
        }
        // Tested before the "=" is looked for, so lines in other sections may have any form.
        if (bagian != "proyek")
            continue;
        // Splits at the first "=", so a value may itself contain one.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            out.kesalahan.push_back(where + ": baris harus berbentuk kunci = nilai.");
            continue;
        }
        const std::string kunci(trimmed(line.substr(0, eq)));
        const std::string nilai(trimmed(line.substr(eq + 1)));
        const std::string k = lower(kunci);
        const std::string v = lower(nilai);
        const std::string at = where + ", kunci " + kutip(kunci) + ": ";
        if (std::find(dilihat.begin(), dilihat.end(), k) != dilihat.end()) {
            out.kesalahan.push_back(at + "diberikan lebih dari sekali.");
            continue;
        }
        // Recorded before the value is checked, so a key with a bad value still counts as given
        // and a second one is a repeat. The first occurrence is the one that takes effect.
        dilihat.push_back(k);
        if (k == "aturan") {
            if (nilai == "lama")
                p.aturan = Aturan::Lama;
            else if (const std::optional<Aturan> a = aturanFromToken(nilai))
                p.aturan = *a;
            else
                out.kesalahan.push_back(at + kutip(nilai) +
                                        " tidak dikenal; pilih SNI2847-2019, ACI318-19 atau lama.");
        } else if (k == "gaya") {
            // An empty value is refused here too, because namaDiDalam turns down an empty name. To
            // use the default file names the key has to be left out.
            if (!namaDiDalam(nilai))
                out.kesalahan.push_back(at + kutip(nilai) +
                                        " harus nama berkas di dalam folder proyek.");
            else
                p.gaya = nilai;
        } else if (k == "tekan") {
            if (v == "negatif" || v == "positif")
                p.tabel.tekanNegatif = v == "negatif";
            else
                out.kesalahan.push_back(at + kutip(nilai) + " harus negatif atau positif.");
        } else if (k == "mux") {
            if (v == "m3" || v == "m2")
                p.tabel.muxDariM3 = v == "m3";
            else
                out.kesalahan.push_back(at + kutip(nilai) + " harus M3 atau M2.");
        } else if (k == "satuan_gaya") {
            if (faktorSatuanGaya(nilai))
                p.tabel.satuanGaya = nilai;
            else
                out.kesalahan.push_back(at + "satuan " + kutip(nilai) +
                                        " tidak dikenal; yang dikenal: " + SATUAN_GAYA_DIKENAL +
                                        ".");
        } else if (k == "satuan_momen") {
            if (faktorSatuanMomen(nilai))
                p.tabel.satuanMomen = nilai;
            else
                out.kesalahan.push_back(at + "satuan " + kutip(nilai) +
                                        " tidak dikenal; yang dikenal: " + SATUAN_MOMEN_DIKENAL +
                                        ".");
        } else {
            // An unknown key is a fault, so a misspelt one does not silently leave its setting at
            // the default.
            out.kesalahan.push_back(at + "tidak dikenal; kunci [proyek]: aturan, gaya, tekan, "
                                         "Mux, satuan_gaya, satuan_momen.");
        }
    }
    return out;
}

// Columns are found by their headings, so their order is free, and only lantai, label and
// penampang are required. Header faults end the reading, while row faults are collected and the
// bad row is left out of out.kolom.
KolomParse parseKolomCsv(std::string_view teks) {
    KolomParse out;
    if (!isUtf8(teks)) {
        out.kesalahan.push_back("\"kolom.csv\" bukan teks UTF-8.");
        return out;
    }
    const std::vector<RekamanTeks> rows = pecahRekaman(teks, ',');
    std::size_t r = 0;
    auto kosong = [](const RekamanTeks& t) {
        return std::all_of(t.sel.begin(), t.sel.end(),
                           [](const std::string& s) { return trimmed(s).empty(); });
    };
    while (r < rows.size() && kosong(rows[r]))
        ++r;
    if (r >= rows.size()) {
        out.kesalahan.push_back("\"kolom.csv\" tidak memuat baris judul lantai,label,penampang.");
        return out;
    }
    // These values index both NAMA and at, and N is their count, so the order here and in NAMA
    // must stay the same.
    enum { Lantai, Label, Penampang, Lu, Kx, Ky, GoyangX, GoyangY, N };
    constexpr const char* NAMA[N] = {"lantai", "label", "penampang",   "lu",
                                     "kx",     "ky",    "bergoyang_x", "bergoyang_y"};
    int at[N];
    // -1 stands for a heading that was not found. It is tested before each use as an index.
    std::fill(std::begin(at), std::end(at), -1);
    const RekamanTeks& judul = rows[r];
    for (std::size_t c = 0; c < judul.sel.size(); ++c) {
        const std::string n = lower(trimmed(judul.sel[c]));
        bool dikenal = false;
        for (int k = 0; k < N; ++k) {
            if (n == NAMA[k]) {
                dikenal = true;
                if (at[k] >= 0)
                    out.kesalahan.push_back("\"kolom.csv\" baris " + std::to_string(judul.nomor) +
                                            ": kolom " + kutip(n) + " ada dua kali.");
                at[k] = static_cast<int>(c);
            }
        }
        // An empty heading matches no name either and is refused as unknown.
        if (!dikenal)
            out.kesalahan.push_back("\"kolom.csv\" baris " + std::to_string(judul.nomor) +
                                    ": kolom " + kutip(judul.sel[c]) +
                                    " tidak dikenal; yang dikenal: lantai, label, penampang, lu, "
                                    "kx, ky, bergoyang_x, bergoyang_y.");
    }
    for (int k : {Lantai, Label, Penampang})
        if (at[k] < 0)
            out.kesalahan.push_back("\"kolom.csv\" baris " + std::to_string(judul.nomor) +
                                    ": kolom \"" + NAMA[k] + "\" tidak ada pada baris judul.");
    if (!out.kesalahan.empty())
        return out;
    std::map<std::pair<std::string, std::string>, std::size_t> dipakai;
    for (++r; r < rows.size(); ++r) {
        const RekamanTeks& row = rows[r];
        if (kosong(row))
            continue;
        // An optional column missing from the header and a row shorter than the header both read
        // as an empty cell, so the code below needs to handle just one case.
        auto sel = [&](int k) -> std::string_view {
            return at[k] >= 0 && static_cast<std::size_t>(at[k]) < row.sel.size()
                       ? trimmed(row.sel[static_cast<std::size_t>(at[k])])
                       : std::string_view{};
        };
        // Comparing the number of faults with this mark tells whether the current row has failed,
        // without a flag of its own.
        const std::size_t sebelum = out.kesalahan.size();
        auto salah = [&](int k, const std::string& why) {
            out.kesalahan.push_back("\"kolom.csv\" baris " + std::to_string(row.nomor) +
                                    ", kolom \"" + NAMA[k] + "\": " + why);
        };
        KolomProyek kol;
        kol.baris = row.nomor;
        kol.lantai = std::string(sel(Lantai));
        kol.label = std::string(sel(Label));
        kol.penampang = std::string(sel(Penampang));
        for (int k : {Lantai, Label, Penampang})
            if (sel(k).empty())
                salah(k, "kosong.");
        Kelangsingan& s = kol.kelangsingan;
        // Only a valid lu sets aktif. An empty lu leaves it as it was, and the other slenderness
        // cells must then be empty as well.
        if (!sel(Lu).empty()) {
            const std::optional<double> lu = angka(sel(Lu));
            if (!lu)
                salah(Lu, kutip(sel(Lu)) + " bukan bilangan.");
            else if (const std::optional<std::string> why = salahLu(*lu))
                salah(Lu, *why);
            else {
                s.aktif = true;
                s.lu = *lu;
            }
        }
        // An empty cell leaves the factor at its default in Kelangsingan.
        for (const auto& [k, target] : {std::pair<int, double*>{Kx, &s.kx}, {Ky, &s.ky}}) {
            if (sel(k).empty())
                continue;
            const std::optional<double> v = angka(sel(k));
            if (!v)
                salah(k, kutip(sel(k)) + " bukan bilangan.");
            else if (const std::optional<std::string> why = salahK(*v))
                salah(k, *why);
            else
                *target = *v;
        }
        for (const auto& [k, target] :
             {std::pair<int, bool*>{GoyangX, &s.bergoyangX}, {GoyangY, &s.bergoyangY}}) {
            const std::string v = lower(sel(k));
            if (v.empty() || v == "tidak")
                *target = false;
            else if (v == "ya")
                *target = true;
            else
                salah(k, kutip(sel(k)) + " harus ya atau tidak.");
        }
        // The test against sebelum keeps this to one message per row. With lu "abc" and kx "1", lu
        // already has its fault, so kx is not blamed as well; with lu empty and both kx and ky
        // filled, only kx is named.
        if (!s.aktif)
            for (int k : {Kx, Ky, GoyangX, GoyangY})
                if (!sel(k).empty() && out.kesalahan.size() == sebelum)
                    salah(k, "hanya berlaku bersama lu (panjang tak tertumpu).");
        if (out.kesalahan.size() != sebelum)
            continue;
        // Reached only by rows without faults, so a refused row does not occupy its lantai and
        // label. A repeat names the line of the first row that holds the pair.
        const auto [it, baru] = dipakai.emplace(std::pair{kol.lantai, kol.label}, row.nomor);
        if (!baru) {
            out.kesalahan.push_back("\"kolom.csv\" baris " + std::to_string(row.nomor) +
                                    ": kolom lantai " + kutip(kol.lantai) + " label " +
                                    kutip(kol.label) + " sudah ada di baris " +
                                    std::to_string(it->second) + ".");
            continue;
        }
        out.kolom.push_back(std::move(kol));
    }
    if (out.kesalahan.empty() && out.kolom.empty())
        out.kesalahan.push_back("\"kolom.csv\" tidak memuat kolom apa pun.");
    return out;
}

// Shortens the list to its first entries plus one line that counts the rest, so the result is at
// most one longer than MAX_KESALAHAN_DISEBUT.
std::vector<std::string> batasiKesalahan(std::vector<std::string> kesalahan) {
    if (kesalahan.size() <= MAX_KESALAHAN_DISEBUT)
        return kesalahan;
    const std::size_t sisa = kesalahan.size() - MAX_KESALAHAN_DISEBUT;
    kesalahan.resize(MAX_KESALAHAN_DISEBUT);
    kesalahan.push_back("… dan " + std::to_string(sisa) + " kesalahan lain.");
    return kesalahan;
}

// Expects parts that were read without faults, with each lantai and label pair once. It takes them
// by value and moves them into the project. Faults from all three link checks are gathered, and
// with even one of them out.proyek stays unset.
MuatProyek susunProyek(PengaturanProyek pengaturan, HasilPenampang penampang,
                       std::vector<KolomProyek> kolom, TabelGaya gaya, std::string namaGaya) {
    MuatProyek out;
    std::vector<std::string> salah;
    Proyek p;
    p.pengaturan = std::move(pengaturan);
    p.penampang = std::move(penampang);
    p.kolom = std::move(kolom);
    p.gaya = std::move(gaya);
    p.namaGaya = std::move(namaGaya);
    const std::string nama = p.namaGaya.empty() ? std::string("tabel gaya") : p.namaGaya;

    // Keys join their parts with a byte no name holds.
    auto kunciKolom = [](std::string_view lantai, std::string_view label) {
        std::string k;
        k.reserve(lantai.size() + label.size() + 1);
        k.append(lantai).append(1, '\0').append(label);
        return k;
    };
    std::unordered_map<std::string, std::size_t> indeks;
    indeks.reserve(p.kolom.size());
    p.penampangKolom.resize(p.kolom.size());
    for (std::size_t i = 0; i < p.kolom.size(); ++i) {
        const KolomProyek& k = p.kolom[i];
        indeks.emplace(kunciKolom(k.lantai, k.label), i);
        // An unknown section leaves index 0 in penampangKolom, which would point at the wrong
        // section. That does no harm because the fault added here refuses the project as a whole.
        const PenampangBernama* s = cariPenampang(p.penampang, k.penampang);
        if (s == nullptr)
            salah.push_back("\"kolom.csv\" baris " + std::to_string(k.baris) +
                            ", kolom \"penampang\": " + kutip(k.penampang) +
                            " tidak ada di \"penampang.csv\".");
        else
            p.penampangKolom[i] = static_cast<std::size_t>(s - p.penampang.penampang.data());
    }
    // The link is kept both ways: bebanKolom lists the rows of each column, in table order, and
    // kolomBeban gives the column of each row. Both are filled together below and must agree.
    p.bebanKolom.assign(p.kolom.size(), {});
    p.kolomBeban.assign(p.gaya.baris.size(), 0);
    // The key of one load of one column at one station.
    std::unordered_map<std::string, std::size_t> beban;
    beban.reserve(p.gaya.baris.size());
    std::string kunci;
    for (std::size_t r = 0; r < p.gaya.baris.size(); ++r) {
        const BarisGaya& g = p.gaya.baris[r];
        // Story and Column must equal lantai and label byte for byte, case included.
        const auto it = indeks.find(kunciKolom(g.story, g.kolom));
        if (it == indeks.end()) {
            salah.push_back("Tabel gaya \"" + visibleText(nama) + "\" baris " +
                            std::to_string(g.baris) + ": Story " + kutip(g.story) + " Column " +
                            kutip(g.kolom) + " tidak ada di \"kolom.csv\".");
            continue;
        }
        const std::size_t k = it->second;
        // The same column, Output Case, Step Type and Station may appear once. The stored value is
        // the first row's line number, which the message for a repeat names.
        const auto [dup, baru] = beban.emplace(kunciBeban(kunci, k, g), g.baris);
        if (!baru) {
            salah.push_back("Tabel gaya \"" + visibleText(nama) + "\" baris " +
                            std::to_string(g.baris) + ": Story " + kutip(g.story) + " Column " +
                            kutip(g.kolom) + ", Output Case " + kutip(g.outputCase) +
                            (g.stepType.empty() ? "" : ", Step Type " + kutip(g.stepType)) +
                            (g.stationText.empty() ? "" : ", Station " + kutip(g.stationText)) +
                            " sudah ada di baris " + std::to_string(dup->second) + ".");
            continue;
        }
        p.kolomBeban[r] = k;
        p.bebanKolom[k].push_back(r);
    }
    // A column without a load would have nothing to be checked against, so it counts as a fault
    // and not as a warning.
    for (std::size_t i = 0; i < p.kolom.size(); ++i)
        if (p.bebanKolom[i].empty())
            salah.push_back("\"kolom.csv\" baris " + std::to_string(p.kolom[i].baris) +
                            ": kolom lantai " + kutip(p.kolom[i].lantai) + " label " +
                            kutip(p.kolom[i].label) + " tidak mempunyai beban di tabel gaya.");
    if (!salah.empty()) {
        out.kesalahan = batasiKesalahan(std::move(salah));
        return out;
    }
    for (const PenampangBernama& s : p.penampang.penampang)
        for (const std::string& w : s.peringatan)
            p.peringatan.push_back("Penampang " + kutip(s.nama) + ": " + w);
    // The project's rule set holds for every section type, with its code factors.
    for (PenampangBernama& s : p.penampang.penampang) {
        // bacaPenampang filled these fields with the built-in defaults. The factors are worked out
        // for each section, since they are looked up by its ties as well as by the rule set.
        s.data.aturan = p.pengaturan.aturan;
        const FaktorReduksi f = faktorReduksiKode(ruleSet(s.data.aturan), s.section.sengkang);
        s.data.phiKolom = f.kolom;
        s.data.phiBalok = f.balok;
    }
    out.proyek = std::move(p);
    return out;
}

// Reads every file it can before giving up, so that one run shows the faults of all of them. The
// settings come first because they may name the force table and say how it is to be read.
MuatProyek muatProyek(const std::filesystem::path& folder) {
    std::error_code ec;
    // The overload with an error code does not throw; a folder that cannot be examined gives false
    // and the same message as a missing one.
    if (!std::filesystem::is_directory(folder, ec)) {
        MuatProyek out;
        out.kesalahan.push_back("Folder proyek " + kutip(folder.string()) + " tidak ditemukan.");
        return out;
    }
    std::vector<std::string> salah;
    std::vector<std::pair<std::string, std::string>> berkas;
    // Returns the file's bytes, or unset with the reason already in salah. The one case without a
    // message is an optional file that does not exist.
    auto baca = [&](std::string_view nama, bool wajib) -> std::optional<std::string> {
        ReadResult r = readWholeFile(folder / nama, MAX_TEKS_PROYEK_BYTES + 1);
        if (!r.exists) {
            if (wajib)
                salah.push_back("Berkas " + kutip(nama) + " tidak ada di folder proyek.");
            return std::nullopt;
        }
        if (r.failure) {
            salah.push_back(r.failure->message());
            return std::nullopt;
        }
        if (r.truncated) {
            salah.push_back("Berkas " + kutip(nama) + " lebih besar dari " +
                            std::to_string(MAX_TEKS_PROYEK_BYTES / (1024 * 1024)) +
                            " MiB; tidak dibaca.");
            return std::nullopt;
        }
        // The project keeps a copy of each file's bytes next to its name. The copy has to be made
        // before the return below moves the bytes out.
        berkas.emplace_back(std::string(nama), r.bytes);
        return std::move(r.bytes);
    };

    PengaturanProyek pengaturan;
    // Without "proyek.ini" the settings keep their defaults and no fault is added.
    if (const std::optional<std::string> ini = baca(PROYEK_INI_FILE_NAME, false)) {
        PengaturanParse parse = parseProyekIni(*ini);
        pengaturan = std::move(parse.pengaturan);
        salah.insert(salah.end(), parse.kesalahan.begin(), parse.kesalahan.end());
    }
    HasilPenampang penampang;
    if (const std::optional<std::string> t = baca(PENAMPANG_FILE_NAME, true)) {
        penampang = bacaPenampang(*t);
        salah.insert(salah.end(), penampang.kesalahan.begin(), penampang.kesalahan.end());
    }
    KolomParse kolom;
    if (const std::optional<std::string> t = baca(KOLOM_CSV_FILE_NAME, true)) {
        kolom = parseKolomCsv(*t);
        salah.insert(salah.end(), kolom.kesalahan.begin(), kolom.kesalahan.end());
    }
    std::string namaGaya = pengaturan.gaya;
    if (namaGaya.empty()) {
        for (std::string_view n : NAMA_GAYA_BAWAAN) {
            // symlink_status does not follow links, so a link whose target is gone still counts as
            // found. The trouble is then reported for that name instead of the next default being
            // taken unnoticed.
            if (std::filesystem::exists(std::filesystem::symlink_status(folder / n, ec))) {
                namaGaya = n;
                break;
            }
        }
        if (namaGaya.empty())
            salah.push_back("Tabel gaya tidak ditemukan: folder proyek tidak memuat gaya.csv, "
                            "gaya.txt atau gaya.xlsx, dan \"proyek.ini\" tidak menyebut gaya.");
    }
    TabelGaya gaya;
    // An empty name has its fault already, so nothing is read and no second message is added.
    if (!namaGaya.empty()) {
        if (const std::optional<std::string> t = baca(namaGaya, true)) {
            gaya = bacaTabelGaya(*t, formatDariNama(namaGaya), pengaturan.tabel, namaGaya);
            salah.insert(salah.end(), gaya.kesalahan.begin(), gaya.kesalahan.end());
        }
    }
    // susunProyek must not see parts with faults: a column row dropped by the parser, for example,
    // would make its loads look as if they belonged to no column.
    if (!salah.empty()) {
        MuatProyek out;
        out.kesalahan = batasiKesalahan(std::move(salah));
        return out;
    }
    MuatProyek out = susunProyek(std::move(pengaturan), std::move(penampang),
                                 std::move(kolom.kolom), std::move(gaya), namaGaya);
    if (out.proyek) {
        out.proyek->berkas = std::move(berkas);
    }
    return out;
}

// Gives one pair for each entry of baris, in the same order, holding the rows at the lowest and
// highest station of that load. With rows 4, 5 and 6 of one case at stations 0, 1.5 and 3, each of
// the three gets bawah 4 and atas 6.
std::vector<UjungBeban> ujungBeban(const TabelGaya& gaya, const std::vector<std::size_t>& baris) {
    // Per (Output Case, Step Type): the rows with the smallest and the largest Station.
    std::map<std::pair<std::string_view, std::string>, UjungBeban> ujung;
    for (std::size_t r : baris) {
        const BarisGaya& g = gaya.baris[r];
        if (!g.station)
            continue;
        // A new entry starts with the row as both ends. Rows without a station were skipped above,
        // so the stations read through the stored indices are present. The key's view points into
        // gaya, which outlives the map.
        const auto [it, baru] = ujung.emplace(
            std::pair{std::string_view(g.outputCase), lower(g.stepType)}, UjungBeban{r, r});
        if (baru)
            continue;
        // The comparisons are strict, so among rows at the same station the first one stays.
        if (*g.station < *gaya.baris[it->second.bawah].station)
            it->second.bawah = r;
        if (*g.station > *gaya.baris[it->second.atas].station)
            it->second.atas = r;
    }
    std::vector<UjungBeban> out;
    out.reserve(baris.size());
    for (std::size_t r : baris) {
        const BarisGaya& g = gaya.baris[r];
        // Without a station there are no ends to look for, so the row stands for both.
        if (!g.station) {
            out.push_back({r, r});
            continue;
        }
        // at() finds its key because the first pass entered one for every row with a station.
        out.push_back(ujung.at({std::string_view(g.outputCase), lower(g.stepType)}));
    }
    return out;
}

} // namespace kolom
