#pragma once
// A project: one folder holding a building's columns. "penampang.csv" names the section
// types, "kolom.csv" lists the column segments (lantai,label,penampang, and for slender
// columns lu,kx,ky,bergoyang_x,bergoyang_y), the force table holds every load of every
// segment, and "proyek.ini" ([proyek]) optionally sets the rule set, the force table's
// name, its sign of compression, its moment axes and its units.

#include "engine/aturan.h"
#include "engine/kelangsingan.h"
#include "storage/gaya_tabel.h"
#include "storage/penampang_file.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolom {

inline constexpr std::string_view KOLOM_CSV_FILE_NAME = "kolom.csv";
inline constexpr std::string_view PROYEK_INI_FILE_NAME = "proyek.ini";
inline constexpr std::string_view HASIL_FILE_NAME = "hasil.csv";
inline constexpr std::string_view RINGKASAN_FILE_NAME = "ringkasan.csv";
inline constexpr std::string_view RANCANG_FILE_NAME = "rancang.csv";
// Without `gaya` in proyek.ini the first of these in the folder is the force table.
inline constexpr std::string_view NAMA_GAYA_BAWAAN[] = {"gaya.csv", "gaya.txt", "gaya.xlsx"};
// At most this many refusals are named; the rest are counted.
inline constexpr std::size_t MAX_KESALAHAN_DISEBUT = 50;
inline constexpr std::size_t MAX_TEKS_PROYEK_BYTES = 64u * 1024 * 1024;

struct PengaturanProyek {
    Aturan aturan = Aturan::SNI2847_2019;
    std::string gaya; // the force table's name in the folder; empty: the first default there
    PengaturanGaya tabel;
};

struct PengaturanParse {
    PengaturanProyek pengaturan;
    std::vector<std::string> kesalahan; // each names the line and the key
};

// The text of proyek.ini; keys of other sections are left alone.
PengaturanParse parseProyekIni(std::string_view teks);

struct KolomProyek {
    std::size_t baris = 0; // the line of kolom.csv, from 1
    std::string lantai, label, penampang;
    Kelangsingan kelangsingan; // aktif where lu is given
};

struct KolomParse {
    std::vector<KolomProyek> kolom;
    std::vector<std::string> kesalahan;
};

// The text of kolom.csv.
KolomParse parseKolomCsv(std::string_view teks);

struct Proyek {
    PengaturanProyek pengaturan;
    HasilPenampang penampang;
    std::vector<KolomProyek> kolom;
    TabelGaya gaya;
    std::string namaGaya; // the force table's file name
    // Per column, in kolom.csv's order: its table rows, in table order.
    std::vector<std::vector<std::size_t>> bebanKolom;
    // Per table row: its column.
    std::vector<std::size_t> kolomBeban;
    // Per column: its section in `penampang`.
    std::vector<std::size_t> penampangKolom;
    std::vector<std::string> peringatan;
    // The input files as read, for the report's checksums: name and bytes.
    std::vector<std::pair<std::string, std::string>> berkas;
};

struct MuatProyek {
    std::optional<Proyek> proyek;       // empty: refused
    std::vector<std::string> kesalahan; // up to MAX_KESALAHAN_DISEBUT, then the count of the rest
};

// Reads every file of the folder and matches the force table's rows to the columns by
// (Story, Column). Every fault is named; any fault refuses the whole project.
MuatProyek muatProyek(const std::filesystem::path& folder);

// The same from texts already read: the force table given as parsed.
MuatProyek susunProyek(PengaturanProyek pengaturan, HasilPenampang penampang,
                       std::vector<KolomProyek> kolom, TabelGaya gaya, std::string namaGaya = {});

// The messages cut to MAX_KESALAHAN_DISEBUT, with a last line counting the rest.
std::vector<std::string> batasiKesalahan(std::vector<std::string> kesalahan);

// The end stations of the loads of one column: for each of its rows, the rows of the same
// Output Case and Step Type with the smallest and the largest Station. Rows without a
// Station are their own ends.
struct UjungBeban {
    std::size_t bawah = 0; // index into the table's rows
    std::size_t atas = 0;
};
std::vector<UjungBeban> ujungBeban(const TabelGaya& gaya, const std::vector<std::size_t>& baris);

} // namespace kolom
