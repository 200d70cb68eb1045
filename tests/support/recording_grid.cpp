/*
 * Keeps a grid's settings in memory so that a test can read them back. Each setter stores its
 * value and then appends one line to the log, written like an assignment, so the log shows the
 * order of the settings and the fields show where they ended.
 */
#include "recording_grid.h"

namespace kolom {

namespace {
std::string cell(int row, int col) {
    std::string s = "(";
    s += std::to_string(row);
    s += ", ";
    s += std::to_string(col);
    s += ')';
    return s;
}
} // namespace

void RecordingGrid::setVisible(bool v) {
    visible = v;
    log.push_back(std::string("Visible = ") + (v ? "true" : "false"));
}

void RecordingGrid::setRows(int n) {
    rows = n;
    // Indices count from 0, so row n is the first one outside. Enlarging the grid again does not
    // bring the dropped texts back.
    std::erase_if(cells, [&](const auto& c) { return c.first.first >= n; });
    log.push_back("Rows = " + std::to_string(n));
}

void RecordingGrid::setCols(int n) {
    cols = n;
    std::erase_if(cells, [&](const auto& c) { return c.first.second >= n; });
    log.push_back("Cols = " + std::to_string(n));
}

void RecordingGrid::setColWidth(int col, int twips) {
    // Rounds to the nearest whole pixel: at 15 twips per pixel, 100 twips give (100 + 7) / 15 = 7
    // pixels, stored as 105, while the log keeps the 100 asked for.
    const int pixels = (twips + twipsPerPixel_ / 2) / twipsPerPixel_;
    widths_[col] = pixels * twipsPerPixel_;
    log.push_back("ColWidth(" + std::to_string(col) + ") = " + std::to_string(twips));
}

int RecordingGrid::colWidth(int col) const {
    const auto it = widths_.find(col);
    // A column whose width was never set reports 960 twips.
    return it == widths_.end() ? 960 : it->second;
}

void RecordingGrid::setColAlignment(int col, GridAlignment a) {
    alignments[col] = a;
    log.push_back("ColAlignment(" + std::to_string(col) +
                  ") = " + std::to_string(static_cast<int>(a)));
}

void RecordingGrid::setTextMatrix(int row, int col, const std::string& text) {
    cells[{row, col}] = text;
    log.push_back("TextMatrix" + cell(row, col) + " = \"" + text + "\"");
}

void RecordingGrid::setWidth(int twips) {
    width = twips;
    log.push_back("Width = " + std::to_string(twips));
}

void RecordingGrid::setHeight(int twips) {
    height = twips;
    log.push_back("Height = " + std::to_string(twips));
}

std::string RecordingGrid::text(int row, int col) const {
    const auto it = cells.find({row, col});
    return it == cells.end() ? std::string() : it->second;
}

} // namespace kolom
