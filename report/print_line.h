#pragma once
// The print-line model of the report: columns counted from 1, tab to a
// column, print zones of 14 columns, CR LF line ends. One character is one
// byte, so texts given here must already be single-byte encoded.

#include <string>
#include <string_view>

namespace kolom {

class PrintLine {
public:
    explicit PrintLine(std::string& out) : out_(out) {}

    PrintLine& text(std::string_view s);
    PrintLine& tab(int column);
    PrintLine& nextZone();
    PrintLine& endLine();

    int column() const noexcept { return column_; }

private:
    std::string& out_;
    int column_ = 1;
};

} // namespace kolom
