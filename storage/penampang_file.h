#pragma once
// The section table "penampang.csv": one named section a line, header
// nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy,
// UTF-8 with an optional BOM, "," between cells, "." as decimal point, quotes as in
// RFC 4180, LF or CR LF. Lengths in mm, strengths in MPa.
//
// bentuk persegi: b, h, cx, cy, dia, nx, ny as on the form. bulat: D, selimut (from the
// face to the bar centres), dia, n. poligon: titik "x y; x y; …" in either orientation and
// batang "x y dia; …" in the same coordinates. batang may take the place of the pattern of
// a rectangle or a circle, its centres then about the section's centre. sengkang is ikat
// (when empty) or spiral. A cell the shape does not use must be empty.

#include "engine/data_kolom.h"
#include "engine/section.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kolom {

inline constexpr std::string_view PENAMPANG_FILE_NAME = "penampang.csv";
inline constexpr std::string_view PENAMPANG_HEADER =
    "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy";

// What one table may hold, so that a hostile file is refused before it costs much: the
// checks of an outline and of its bars take time in the square of their counts.
inline constexpr std::size_t MAX_PENAMPANG = 1000;
inline constexpr std::size_t MAX_PENAMPANG_BYTES = std::size_t{4} * 1024 * 1024;
inline constexpr std::size_t MAX_TITIK_POLIGON = 200;
inline constexpr std::size_t MAX_BATANG = 400;
// The largest length (also a coordinate's magnitude) and strength taken, far beyond any
// column yet short of where the analysis would overflow.
inline constexpr double MAX_PANJANG_MM = 100000;
inline constexpr double MAX_KUAT_MPA = 10000;

struct PenampangBernama {
    std::string nama;
    Section section;
    // fc and fy; for the form's rectangle also b, h, cx, cy, dia, nx, ny as the form holds
    // them, so that sectionOf(data) is the section but for its ties. Any other section:
    // b and h its extents, dia its largest bar, cx, cy, nx and ny 0. The reduction factors,
    // the extra points and the load are the built-in defaults until a run sets them.
    DataKolom data;
    std::vector<std::string> peringatan; // what an engineer should be told, in Indonesian
    // A circle whose bars follow its pattern (D, selimut, dia, n): the cover from the face to
    // the bar centres, mm; 0 for every other section.
    double selimut = 0;
};

struct HasilPenampang {
    std::vector<PenampangBernama> penampang; // in the table's order; empty when refused
    // Every reason the table was refused, naming line and column, in Indonesian.
    std::vector<std::string> kesalahan;
};

// The sections of a table's text. Never throws on bad text.
HasilPenampang bacaPenampang(std::string_view teks);

// The sections of the file at path; a missing or unreadable file is a refusal too.
HasilPenampang bacaFilePenampang(const std::string& path);

// The section of that name; nullptr when there is none.
const PenampangBernama* cariPenampang(const HasilPenampang& hasil, std::string_view nama);

} // namespace kolom
