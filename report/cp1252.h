#pragma once
// Windows-1252, the single-byte code page the report file is written in.

#include "report/number_format.h"

#include <string>
#include <string_view>

namespace kolom {

// ASCII and U+00A0..U+00FF keep their value, the typographic characters of
// 0x80..0x9F map to their bytes, narrow and thin spaces become a no-break
// space (0xA0); any other character and each invalid UTF-8 sequence become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// The style with its symbols re-encoded for the report, each one byte so that
// the columns stay where they are: bidirectional marks are dropped, and a symbol
// the code page lacks falls back to "." (decimal), "," (grouping) or "-" (minus),
// never making the two separators alike.
NumberStyle toCp1252(const NumberStyle& style);

} // namespace kolom
