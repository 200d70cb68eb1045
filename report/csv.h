#pragma once
// The one writer of every list the program writes as CSV: a header, then rows of cells,
// each line ended alike; a cell is quoted as RFC 4180 writes it where it needs quotes.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kolom {

// A field as RFC 4180 writes it: in double quotes, inner quotes doubled, when it holds a
// comma, a quote, a line break or blanks at either end.
std::string csvField(std::string_view s);

class CsvWriter {
public:
    // lineEnd: "\n" for the check lists, "\r\n" for the load list the window saves.
    explicit CsvWriter(std::string_view lineEnd = "\n") : lineEnd_(lineEnd) {}

    // The header's names, comma-separated: plain names, written as given.
    CsvWriter& header(std::string_view names);

    // One cell of the row being written.
    CsvWriter& cell(std::string_view text);
    // A cell in quotes whether it needs them or not: a list of points in one cell reads as
    // one cell to a reader that splits at its own separators too.
    CsvWriter& quotedCell(std::string_view text);
    // Ends the row; a row of no cells is an empty line.
    CsvWriter& endRow();
    CsvWriter& row(std::initializer_list<std::string_view> cells);

    // Room for this many more bytes, so that a long list is not copied as it grows.
    void reserve(std::size_t more) { text_.reserve(text_.size() + more); }
    std::size_t size() const noexcept { return text_.size(); }
    const std::string& text() const noexcept { return text_; }
    std::string take() && { return std::move(text_); }

private:
    std::string text_;
    std::string_view lineEnd_;
    bool inRow_ = false;
};

} // namespace kolom
