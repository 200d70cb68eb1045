#pragma once
// The design search: every admissible bar layout of the section checked against a
// load list, the lightest layouts that carry every load first.

#include "engine/beban.h"
#include "engine/data_kolom.h"
#include "engine/hitung.h"
#include "engine/kelangsingan.h"
#include "engine/section.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kolom {

// The deformed bar sizes, mm.
inline constexpr std::array<double, 10> DIAMETER_ULIR = {10, 13, 16, 19, 22, 25, 29, 32, 36, 40};

inline constexpr double RHO_MIN = 1;              // %, of b·h
inline constexpr double RHO_MAKS = 8;             // %
inline constexpr double JARAK_BERSIH_MIN = 40;    // mm, and at least 1.5·dia
inline constexpr double FAKTOR_JARAK_DIA = 1.5;   // the clear spacing in bar diameters
inline constexpr std::size_t JUMLAH_PILIHAN = 10; // the rows of a result
inline constexpr std::size_t MAX_UTAS = 4;        // threads of one search at most
// A limit value this close (relative) counts as met: typed values that meet a limit
// exactly in decimals often miss it by a rounding in binary.
inline constexpr double TOLERANSI_BATAS = 1e-9;

// One bar layout: dia, and nx × ny on the perimeter of the grid, or n bars on the ring of
// a circle.
struct TataTulangan {
    double dia = 0; // mm
    int nx = 0;
    int ny = 0;
    int n = 0; // bars on a circle's ring; 0 for the rectangle's grid
    friend bool operator==(const TataTulangan&, const TataTulangan&) = default;
};

// A circle whose ring of bars is searched: diameter, cover from the face to the bar
// centres, transverse reinforcement.
struct PenampangBulat {
    double D = 0;       // mm
    double selimut = 0; // mm
    Sengkang sengkang = Sengkang::Ikat;
};

// The fewest bars a circle's layout is given: what a spiral needs.
inline constexpr int MIN_BATANG_BULAT = 6;

// The section's record with the layout put in.
DataKolom denganTata(DataKolom d, const TataTulangan& t) noexcept;

// The limits a layout meets, each true when met; all true: admissible.
struct Kelayakan {
    bool rho = true;     // 1 % ≤ ρ ≤ 8 %
    bool jarakX = true;  // clear spacing of the nx bars across the width
    bool jarakY = true;  // clear spacing of the ny bars down the depth
    bool selimut = true; // cx, cy > dia/2
    bool jumlah = true;  // 2 ≤ nx ≤ MAX_NX, 2 ≤ ny ≤ MAX_LAPIS
    bool layak() const noexcept { return rho && jarakX && jarakY && selimut && jumlah; }
};

// The clear spacing between neighbouring bars of n bars (centres from cover to
// side − cover) of diameter dia; the least the search admits for dia.
double jarakBersih(double side, double cover, int n, double dia) noexcept;
double jarakBersihMin(double dia) noexcept;

// The admissibility of a layout in the record's section (b, h, cx, cy as typed).
Kelayakan kelayakan(const DataKolom& section, const TataTulangan& t) noexcept;

// Every admissible layout of the diameters, lightest first: in the order of Ast, then
// the bar count, dia and nx.
std::vector<TataTulangan> calonTata(const DataKolom& section, const std::vector<double>& diameter);

// The limits a circle's layout of t.n bars meets, as for the rectangle: ρ of the circle's
// area, the clear spacing along the chord between neighbours, the cover, the count.
struct KelayakanBulat {
    bool rho = true;
    bool jarak = true;
    bool selimut = true; // selimut > dia/2
    bool jumlah = true;  // n ≥ MIN_BATANG_BULAT
    bool layak() const noexcept { return rho && jarak && selimut && jumlah; }
};

// The clear distance along the chord between neighbours of n bars of diameter dia on the
// ring of a circle of diameter D, selimut to the centres.
double jarakBersihCincin(double D, double selimut, int n, double dia) noexcept;

KelayakanBulat kelayakanBulat(const PenampangBulat& s, const TataTulangan& t);

// The section of a circle's layout.
Section sectionTata(const PenampangBulat& s, const TataTulangan& t);

// Every admissible ring of the diameters, n from MIN_BATANG_BULAT to what the spacing
// allows, in the order of the rectangle's layouts.
std::vector<TataTulangan> calonTataBulat(const PenampangBulat& s,
                                         const std::vector<double>& diameter);

struct BarisRancang {
    TataTulangan tata;
    int jumlah = 0;               // bars
    double Ast = 0;               // mm², as the recalculation computes it
    double rho = 0;               // %
    std::optional<double> dcMaks; // the largest radial D/C; none: a load's ray meets no boundary
    std::size_t bebanKritis = 0;  // the load of dcMaks, from 0 in the list
    bool aman = false;            // every load has D/C ≤ 1 + TOLERANSI_RASIO
};

struct HasilRancang {
    // Up to JUMLAH_PILIHAN rows in rank order: the best layouts that carry every load,
    // or, when none does, the least overloaded.
    std::vector<BarisRancang> baris;
    bool adaAman = false;     // whether the rows carry every load
    std::size_t calon = 0;    // admissible layouts
    std::size_t dihitung = 0; // of those, computed before the search could stop
    bool dibatalkan = false;  // the progress callback stopped the search
};

struct PermintaanRancang {
    DataKolom data; // section, materials, factors and rules; its layout is not used
    std::vector<double> diameter{DIAMETER_ULIR.begin(), DIAMETER_ULIR.end()};
    std::vector<Load> beban;
    bool biaksial = false; // a list with moments about y: checked against the design surface
    // Slender-column settings: the loads' moments are magnified for each layout, as the
    // load list checks them. Empty, or not aktif: as given.
    std::optional<Kelangsingan> kelangsingan{};
    // Threads to search on; 0: as many as the machine has, up to MAX_UTAS, where a layout's
    // check is costly (the biaxial one), else one.
    unsigned utas = 0;
    // A circle: its layouts are rings of bars, and of `data` only the materials, factors and
    // rules are read.
    std::optional<PenampangBulat> bulat{};
};

// Called after each computed layout with the layouts done so far and the total;
// returning false stops the search, which then returns what it has.
using KemajuanRancang = std::function<bool(std::size_t selesai, std::size_t total)>;

// Rank order: Ast, bar count, largest D/C, dia, nx. Ast compares by its exact value
// nTul·dia², so that equal areas of different layouts tie.
bool lebihBaik(const BarisRancang& a, const BarisRancang& b) noexcept;
// The order of the least overloaded: largest D/C, then the rank order.
bool kurangBerlebih(const BarisRancang& a, const BarisRancang& b) noexcept;

// Whether a load has a moment about y.
bool adaMomenY(const std::vector<Load>& beban) noexcept;

// The search: every layout's loads through its checker, magnified (where slender) as a
// biaxial list's for a biaxial list, a load with a moment about y or a circle. Throws
// Refusal when the record lies outside the analysis's domain, when a diameter is not a
// positive number or a load not a finite one.
HasilRancang rancang(const PermintaanRancang& permintaan, const KemajuanRancang& kemajuan = {});

} // namespace kolom
