#pragma once
// The report "Kolom.out", rendered from a computed result.

#include "engine/hitung.h"
#include "report/number_format.h"

#include <string>

namespace kolom {

// The whole report as Windows-1252 bytes, CR LF after every line. The style's
// symbols are UTF-8 and are re-encoded for the file.
std::string renderKolomOut(const HasilHitung& hasil, const NumberStyle& style);

} // namespace kolom
