/*
 * Pins the bytes the CSV writer puts out. A lone cell goes through csvField and through a
 * CsvWriter row and must come out the same, so the two cannot drift apart; further cases chain
 * header, row, cell, quotedCell and endRow on one writer and compare its whole text.
 */
#include "report/csv.h"

#include <gtest/gtest.h>

namespace kolom {
namespace {

// Quotes go around a cell with a comma, a quote, CR or LF in it, or a blank at either end; a tab
// needs none.
TEST(CsvField, QuotesOnlyWhereACellNeedsIt) {
    const struct {
        const char* cell;
        const char* written;
    } cases[] = {
        {"G1", "G1"},
        {"", ""},
        {"TIDAK AMAN", "TIDAK AMAN"}, // blanks inside stay as they are
        {"a,b", "\"a,b\""},
        {"kutip \"x\"", "\"kutip \"\"x\"\"\""},
        {"\"", "\"\"\"\""},
        {" spasi", "\" spasi\""},
        {"spasi ", "\"spasi \""},
        {"dua\nbaris", "\"dua\nbaris\""},
        {"cr\r", "\"cr\r\""},
        {"tab\t", "tab\t"},
        {"1.50e2", "1.50e2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvField(c.cell), c.written) << c.cell;
        CsvWriter w;
        w.cell(c.cell).endRow();
        EXPECT_EQ(w.text(), std::string(c.written) + "\n") << c.cell;
    }
}

TEST(CsvWriter, HeaderRowsAndTheLineEndOfTheOutput) {
    for (const char* end : {"\n", "\r\n"}) {
        CsvWriter w(end);
        w.header("nama,Pu,Mu");
        w.row({"G1", "2000", "300"});
        w.cell("a,b").cell("").cell("x").endRow();
        // A row without cells still writes its line end, while two empty cells write the comma
        // between them.
        w.row({});
        w.row({"", ""});
        const std::string e = end;
        EXPECT_EQ(std::move(w).take(),
                  "nama,Pu,Mu" + e + "G1,2000,300" + e + "\"a,b\",,x" + e + e + "," + e);
    }
}

TEST(CsvWriter, AQuotedCellIsQuotedWhateverItHolds) {
    CsvWriter w;
    w.cell("a").quotedCell("0 0; 400 0").quotedCell("").quotedCell("x\"y").endRow();
    w.quotedCell("first").endRow();
    EXPECT_EQ(w.text(), "a,\"0 0; 400 0\",\"\",\"x\"\"y\"\n\"first\"\n");
}

TEST(CsvWriter, AHeaderEndsARowLeftOpen) {
    CsvWriter w;
    w.cell("a");
    w.header("h");
    w.row({"b"});
    EXPECT_EQ(w.text(), "a\nh\nb\n");
}

} // namespace
} // namespace kolom
