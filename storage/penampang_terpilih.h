#pragma once
// "penampang.txt": the circle or polygon chosen in the window, kept beside "default.txt" as one
// row of the section table, so that the next start takes it again. "default.txt" keeps the
// form's rectangle as it always has.

#include "engine/data_kolom.h"
#include "engine/section.h"

#include <string>
#include <string_view>

namespace kolom {

inline constexpr std::string_view PENAMPANG_TERPILIH_FILE_NAME = "penampang.txt";
// The row's name in the file.
inline constexpr std::string_view NAMA_PENAMPANG_TERPILIH = "terpilih";

// The section as the table's header and one row: a circle by D and its bars, a polygon by its
// vertices and bars, each number as it stands (shortest text that reads back the same), the
// ties, and fc and fy of d. Expects a circle or a polygon.
std::string teksPenampangTerpilih(const Section& s, const DataKolom& d);

} // namespace kolom
