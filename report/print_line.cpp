/*
 * Appends report text to a string owned by the caller, while column_ holds the next write position
 * that tabs and zones need for their padding.
 */
#include "report/print_line.h"

namespace kolom {
namespace {

constexpr int kZoneWidth = 14;

} // namespace

PrintLine& PrintLine::text(std::string_view s) {
    out_.append(s);
    column_ += static_cast<int>(s.size());
    return *this;
}

PrintLine& PrintLine::tab(int column) {
    const int target = column < 1 ? 1 : column;
    // Blanks cannot lead back to an earlier column, so tab(5) from column 9 continues on the next
    // line.
    if (column_ > target) {
        out_.append("\r\n");
        column_ = 1;
    }
    out_.append(static_cast<std::size_t>(target - column_), ' ');
    column_ = target;
    return *this;
}

PrintLine& PrintLine::nextZone() {
    // From a zone's first column this moves on to the following zone.
    const int target = ((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    out_.append(static_cast<std::size_t>(target - column_), ' ');
    column_ = target;
    return *this;
}

PrintLine& PrintLine::endLine() {
    out_.append("\r\n");
    column_ = 1;
    return *this;
}

} // namespace kolom
