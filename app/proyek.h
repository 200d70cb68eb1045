#pragma once
// kolom-batch --proyek DIR: every load of every column of a project checked against its
// section type's design surface, written to DIR/hasil.csv and DIR/ringkasan.csv.

#include "engine/beban.h"
#include "engine/biaxial.h"
#include "engine/kelangsingan.h"
#include "storage/file_io.h"
#include "storage/proyek.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kolom {

inline constexpr char HASIL_HEADER[] = "lantai,label,penampang,kombinasi,station,Pu,Mux,Muy,"
                                       "phiPn_C,phiMnx_C,phiMny_C,DC_radial,phiMn_Pu,DC_momen,"
                                       "status";
inline constexpr char RINGKASAN_HEADER[] =
    "lantai,label,penampang,jumlah_beban,kombinasi_kritis,station_kritis,DC_maks,status";
inline constexpr char RANCANG_PROYEK_HEADER[] =
    "penampang,bentuk,dia,nx,ny,n,jumlah,Ast,rho,DC_maks,kolom_kritis,beban_kritis,status";

// The load of a table row as the check takes it: for a slender column, M2 about each axis
// is the larger end moment of its combination and M1 the smaller, negative in single
// curvature (the two end moments of one sign).
Load bebanUjung(const Proyek& p, std::size_t baris, const UjungBeban& u);

struct RingkasanKolom {
    std::size_t kritis = 0;       // the table row of the largest radial D/C
    std::optional<double> dcMaks; // empty: a load's ray meets no boundary
    bool aman = true;
};

struct HasilProyek {
    // The design surface of each section type that a column uses, by its index in
    // the project's sections; empty for a type no column uses.
    std::vector<std::shared_ptr<const PermukaanRencana>> permukaan;
    std::vector<CekBiaksial> cek;          // per table row: its checker's result
    std::vector<RingkasanKolom> ringkasan; // per column
    std::vector<std::string> kesalahan;    // a column or section the engine refused
    bool semuaAman = true;
    bool dibatalkan = false; // the progress callback stopped the run: the result is incomplete
};

// Called after each column with the columns done and their total, from the checking threads
// one call at a time; returning false stops the run.
using KemajuanProyek = std::function<bool(std::size_t selesai, std::size_t total)>;

// The check of the whole project on `utas` threads over the columns (0: as many as the
// machine has). Each section type has one checker, its boundaries built once and read by
// every thread; a slender column's shares them.
HasilProyek periksaProyek(const Proyek& p, unsigned utas = 0, const KemajuanProyek& kemajuan = {});

// The files' texts, header first, LF line ends.
std::string hasilCsv(const Proyek& p, const HasilProyek& h);
std::string ringkasanCsv(const Proyek& p, const HasilProyek& h);

// The design by group: for each section type the lightest layout that carries every load
// of every column of that type.
// `catatan`: what the run should say although it goes on.
std::string rancangProyekCsv(const Proyek& p, const std::vector<double>& diameter, bool& semuaAman,
                             std::vector<std::string>& kesalahan,
                             std::vector<std::string>& catatan);

struct PermintaanProyek {
    std::filesystem::path folder;
    bool rancang = false;
    std::vector<double> diameter;
    std::optional<std::filesystem::path> xlsx; // --xlsx FILE, relative to the working folder
    unsigned utas = 0;
    KemajuanProyek kemajuan; // the check's progress; returning false stops the run
    // More files to write with the tables, made from the results (the report).
    std::function<std::vector<FileContent>(const Proyek&, const HasilProyek&)> tambahan;
};

struct ProyekOutcome {
    int exitCode = 0;   // 0 all safe, 3 a load unsafe, 1 refused or failed
    std::string keluar; // for standard output: ringkasan.csv, or rancang.csv with --rancang
    std::vector<std::string> messages;
    std::vector<std::string> warnings;
    std::optional<Proyek> proyek; // as read, for the report
    std::optional<HasilProyek> hasil;
};

// Reads the folder, checks every load and replaces DIR/hasil.csv and DIR/ringkasan.csv
// (with --rancang DIR/rancang.csv, with --xlsx that workbook) together, or changes none.
ProyekOutcome runProyek(const PermintaanProyek& r);

// The workbook of both tables, the unsafe rows coloured; empty with `kesalahan` set when
// it cannot be made.
std::string proyekXlsx(const Proyek& p, const HasilProyek& h, std::string& kesalahan);

} // namespace kolom
