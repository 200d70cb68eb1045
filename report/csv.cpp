/*
 * Appends CSV text to one string, with inRow_ telling whether the next cell needs a comma before
 * it. A run of cell calls therefore has to end with endRow, as row does by itself, or the next
 * cells join the same line.
 */
#include "report/csv.h"

namespace kolom {

namespace {

bool needsQuotes(std::string_view s) {
    if (!s.empty() && (s.front() == ' ' || s.back() == ' '))
        return true;
    return s.find_first_of(",\"\r\n") != std::string_view::npos;
}

std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"')
            out += '"';
        // A quote goes out twice, so a"b becomes "a""b".
        out += c;
    }
    out += '"';
    return out;
}

} // namespace

std::string csvField(std::string_view s) {
    return needsQuotes(s) ? quoted(s) : std::string(s);
}

CsvWriter& CsvWriter::header(std::string_view names) {
    // A row still open is ended first, so the header gets a line of its own.
    if (inRow_)
        endRow();
    text_ += names;
    text_ += lineEnd_;
    return *this;
}

CsvWriter& CsvWriter::cell(std::string_view text) {
    if (inRow_)
        text_ += ',';
    inRow_ = true;
    if (needsQuotes(text))
        text_ += csvField(text);
    else
        text_ += text;
    return *this;
}

CsvWriter& CsvWriter::quotedCell(std::string_view text) {
    if (inRow_)
        text_ += ',';
    inRow_ = true;
    text_ += quoted(text);
    return *this;
}

CsvWriter& CsvWriter::endRow() {
    text_ += lineEnd_;
    inRow_ = false;
    return *this;
}

CsvWriter& CsvWriter::row(std::initializer_list<std::string_view> cells) {
    for (std::string_view c : cells)
        cell(c);
    return endRow();
}

} // namespace kolom
