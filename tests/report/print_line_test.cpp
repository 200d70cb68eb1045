/*
 * Checks how PrintLine lays text out in a string while tracking a column that starts at 1. Text
 * moves the column by its bytes, tab and nextZone fill up with blanks or break the line, and
 * endLine goes back to column 1. The calls chain, and a line stays open across statements until it
 * is ended. The later tests combine this with FrmAngka to build whole table rows.
 */
#include "report/print_line.h"

#include "report/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace kolom {
namespace {

class PrintLineTest : public ::testing::Test {
protected:
    // Declared before line, so that it exists when line is built on it and is destroyed after it.
    std::string out;
    PrintLine line{out};
};

// n must not be negative, as the cast would turn it into a huge length.
std::string spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

TEST_F(PrintLineTest, TextAdvancesTheColumnByItsBytes) {
    EXPECT_EQ(line.column(), 1);
    line.text("Lapis").text("").text("\xD8");
    EXPECT_EQ(out, "Lapis\xD8");
    EXPECT_EQ(line.column(), 7);
}

TEST_F(PrintLineTest, EndLineWritesCrLfAndReturnsToColumnOne) {
    line.text(NumberItem(7, NumberStyle::reference())).endLine().endLine();
    EXPECT_EQ(out, " 7 \r\n\r\n");
    EXPECT_EQ(line.column(), 1);
}

TEST_F(PrintLineTest, TabToColumn) {
    struct Case {
        int at;
        int tab;
        std::string want;
        int column;
    };
    // A column already reached adds nothing. One already passed starts a new line, so tab 10 from
    // column 12 writes CR LF and nine blanks. Targets below 1 count as 1.
    const Case cases[] = {
        {1, 5, "    ", 5},
        {29, 30, " ", 30},
        {30, 30, "", 30},
        {12, 10, "\r\n         ", 10},
        {31, 30, "\r\n" + spaces(29), 30},
        {1, 1, "", 1},
        {1, 0, "", 1},
        {4, 0, "\r\n", 1},
        {4, -7, "\r\n", 1},
    };
    for (const Case& c : cases) {
        std::string o;
        PrintLine l{o};
        l.text(std::string(static_cast<std::size_t>(c.at - 1), 'x'));
        const std::size_t start = o.size();
        l.tab(c.tab);
        EXPECT_EQ(o.substr(start), c.want) << "at " << c.at << " tab " << c.tab;
        EXPECT_EQ(l.column(), c.column) << "at " << c.at << " tab " << c.tab;
    }
}

TEST_F(PrintLineTest, NextZoneMovesToTheFirstColumnOfTheFollowingZone) {
    struct Case {
        int chars;
        int spaces;
        int column;
    };
    // Zones are 14 columns wide, so the fill is 14 - chars % 14. After 14 characters the column is
    // 15, already a zone start, and a full zone of 14 blanks follows.
    const Case cases[] = {
        {0, 14, 15}, {1, 13, 15}, {11, 3, 15}, {13, 1, 15},  {14, 14, 29},
        {23, 5, 29}, {27, 1, 29}, {36, 6, 43}, {42, 14, 57}, {60, 10, 71},
    };
    for (const Case& c : cases) {
        std::string o;
        PrintLine l{o};
        l.text(std::string(static_cast<std::size_t>(c.chars), 'x')).nextZone();
        EXPECT_EQ(o, std::string(static_cast<std::size_t>(c.chars), 'x') + spaces(c.spaces))
            << c.chars << " characters";
        EXPECT_EQ(l.column(), c.column) << c.chars << " characters";
    }
}

TEST_F(PrintLineTest, AnOpenLineContinuesWithTheNextStatement) {
    line.text("Titik Kurva").nextZone().text("  Pn (kN)").nextZone();
    line.text("Mn (kN-m)").nextZone().text("Keterangan").endLine();
    EXPECT_EQ(out, "Titik Kurva     Pn (kN)     Mn (kN-m)     Keterangan\r\n");
}

TEST_F(PrintLineTest, CurveTableRowLaysOutInZones) {
    const NumberStyle ref = NumberStyle::reference();
    line.text(FrmAngka(1, 5, 0, ref)).nextZone().text(FrmAngka(7394.18, 8, 1, ref)).nextZone();
    line.text(FrmAngka(-1360.94, 8, 1, ref)).nextZone().text(FrmAngka(0.65, 4, 2, ref)).endLine();
    EXPECT_EQ(out, "    1          7,394.2      -1,360.9      0.65\r\n");
}

TEST_F(PrintLineTest, LayerTableRowUsesTabColumns) {
    const NumberStyle ref = NumberStyle::reference();
    line.text(FrmAngka(1, 3, 0, ref)).tab(10).text(FrmAngka(60, 5, 1, ref));
    line.tab(20).text(FrmAngka(0.0026937, 7, 5, ref)).tab(33).text(FrmAngka(400, 3, 0, ref));
    // "1,134" overruns its width of 4 and ends one column later, but tab(50) absorbs that, so the
    // last field stays aligned.
    line.tab(42).text(FrmAngka(1134.1, 4, 0, ref)).tab(50).text(FrmAngka(-453.6, 7, 0, ref));
    line.endLine();
    EXPECT_EQ(out, "  1       60.0     0.00269      400      1,134      -454\r\n");
}

TEST_F(PrintLineTest, AFieldReachingTheNextTabColumnMovesTheRestToANewLine) {
    line.text(FrmAngka(1, 3, 0, NumberStyle::reference())).tab(10);
    // The number takes 11 characters, columns 10 to 20, leaving the column at 21. That is past 20,
    // so "x" goes to column 20 of a new line.
    line.text(FrmAngka(1234567.8, 5, 1, NumberStyle::reference())).tab(20).text("x");
    EXPECT_EQ(out, "  1      1,234,567.8\r\n                   x");
    EXPECT_EQ(line.column(), 21);
}

} // namespace
} // namespace kolom
