/*
 * Checks the conversion of UTF-8 text and number symbols to single Windows-1252 bytes, first alone
 * and then through a whole report. The byte tests fix the mapping and the handling of malformed
 * input. The style tests fix which plain symbol replaces one that has no byte. The last test joins
 * both: a report in a style full of multi-byte symbols must keep the column positions of the
 * reference report.
 */
#include "report/cp1252.h"

#include "engine/hitung.h"
#include "report/kolom_out.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kolom {
namespace {

TEST(Utf8ToCp1252, MapsEachCharacterToItsByte) {
    struct Case {
        std::string utf8;
        std::string want;
    };
    // Some characters without a byte of their own get a close substitute: the narrow spaces U+202F
    // and U+2009 become the no-break space A0, and the true minus U+2212 becomes a hyphen. Others
    // give one question mark per character, whatever their length in UTF-8. The literal with A0 is
    // split because a hex escape would swallow the digits that follow.
    const Case cases[] = {
        {"", ""},
        {"Kolom 1.5, -2", "Kolom 1.5, -2"},
        {"\u00A0\u00D8\u00E9\u00FF", "\xA0\xD8\xE9\xFF"},
        {"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D",
         "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"},
        {"\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178",
         "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
        {"1\u202F234\u2009567", "1\xA0"
                                "234\xA0"
                                "567"},
        // C1 controls and characters outside the code page.
        {"\u0080\u0081\u009F", "???"},
        {"\u2212\u4E2D\U0001F600", "-??"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.want) << c.utf8;
    }
}

TEST(Utf8ToCp1252, EachInvalidSequenceBecomesOneQuestionMark) {
    struct Case {
        std::string utf8;
        std::string want;
    };
    // A sequence that starts validly and breaks off counts once: E2 82 before "A" gives one mark,
    // and the "A" survives. Where the second byte is already impossible after the first, as in E0
    // 80 AF, the lead byte and each following byte are marked separately, giving three.
    const Case cases[] = {
        {"\xC3", "?"}, // truncated at the end
        {"\xC3"
         "A",
         "?A"}, // continuation missing
        {"\xE2\x82"
         "A",
         "?A"},                            // three-byte form cut short
        {"\x80\xBF", "??"},                // stray continuation bytes
        {"\xC0\xAF\xC1\x81", "????"},      // overlong two-byte forms
        {"\xE0\x80\xAF", "???"},           // overlong three-byte form
        {"\xED\xA0\x80", "???"},           // surrogate
        {"\xF4\x90\x80\x80", "????"},      // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", "?????"}, // five-byte form
        {"\xFF"
         "a\xC3\xA9",
         "?a\xE9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.want);
    }
}

TEST(ToCp1252, ReencodesTheSymbolsAndKeepsTheRest) {
    const NumberStyle utf8{.decimalSymbol = ",",
                           .groupingSymbol = "\u202F",
                           .groupSize = 2,
                           .leadingZero = false,
                           .negativeForm = NegativeForm::MinusSpaceAfter,
                           .minusSign = "\u2013"};
    const NumberStyle want{.decimalSymbol = ",",
                           .groupingSymbol = "\xA0",
                           .groupSize = 2,
                           .leadingZero = false,
                           .negativeForm = NegativeForm::MinusSpaceAfter,
                           .minusSign = "\x96"};
    EXPECT_EQ(toCp1252(utf8), want);
    EXPECT_EQ(toCp1252(NumberStyle::reference()), NumberStyle::reference());

    // Width 9 is filled exactly: 12, A0, 34, the comma, 5, a space and the byte 96. In UTF-8 the
    // group separator and the dash take three bytes each, so the same text would be 13 bytes long.
    EXPECT_EQ(FrmAngka(-1234.5, 9, 1, toCp1252(utf8)), "12\xA0"
                                                       "34,5 \x96");
}

TEST(ToCp1252, SymbolsWithoutAByteFallBackToPlainOnes) {
    struct Case {
        const char* what;
        NumberStyle utf8;
        std::string decimal, grouping, minus;
    };
    // An unmapped decimal symbol becomes a dot, and the grouping symbol must then differ from it,
    // so even a grouping dot that could be kept turns into a comma. An unmapped grouping symbol
    // beside a decimal comma becomes a dot. Invisible direction marks are dropped from the minus.
    // Fields not given in a case keep NumberStyle's defaults.
    const Case cases[] = {
        {"Arabic separators, marked minus",
         {.decimalSymbol = "\u066B", .groupingSymbol = "\u066C", .minusSign = "\u200E-\u200E"},
         ".",
         ",",
         "-"},
        {"Arabic letter mark before the minus",
         {.decimalSymbol = "\u066B", .groupingSymbol = "\u066C", .minusSign = "\u061C-"},
         ".",
         ",",
         "-"},
        {"marked true minus", {.minusSign = "\u200E\u2212"}, ".", ",", "-"},
        {"unmapped decimal beside a dot for grouping",
         {.decimalSymbol = "\u066B", .groupingSymbol = "."},
         ".",
         ",",
         "-"},
        {"unmapped grouping beside a comma for decimals",
         {.decimalSymbol = ",", .groupingSymbol = "\u066C"},
         ",",
         ".",
         "-"},
        {"no grouping stays none", {.decimalSymbol = ",", .groupingSymbol = ""}, ",", "", "-"},
        {"symbols the code page has are kept",
         {.decimalSymbol = ",", .groupingSymbol = "\u00A0", .minusSign = "\u2013"},
         ",",
         "\xA0",
         "\x96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NumberStyle s = toCp1252(c.utf8);
        EXPECT_EQ(s.decimalSymbol, c.decimal);
        EXPECT_EQ(s.groupingSymbol, c.grouping);
        EXPECT_EQ(s.minusSign, c.minus);
    }
}

// Splits at the line feed only, so the carriage return stays at the end of each line. Both reports
// are split the same way, so the comparison is not affected.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The offsets of the blanks, which are where the columns start and end.
std::vector<std::size_t> blanksOf(const std::string& line) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == ' ')
            at.push_back(i);
    return at;
}

TEST(ToCp1252, APashtoStyleReportKeepsTheColumnsOfTheReference) {
    // Negative values in the table, so that the minus sign is rendered too.
    DataKolom d = builtInDefaults();
    d.nTambahan = 5;
    const HasilHitung hasil = Hitung(d);
    // Each separator is two bytes in UTF-8 and the marked minus is seven, so a width measured
    // before the conversion would shift the columns.
    const NumberStyle pashto{
        .decimalSymbol = "\u066B", .groupingSymbol = "\u066C", .minusSign = "\u200E-\u200E"};
    const std::string report = renderKolomOut(hasil, pashto);
    const std::string reference = renderKolomOut(hasil, NumberStyle::reference());
    ASSERT_NE(reference.find('-'), std::string::npos);
    // A question mark would mean that a symbol reached the file without its plain replacement.
    EXPECT_EQ(report.find('?'), std::string::npos);
    const std::vector<std::string> lines = linesOf(report);
    const std::vector<std::string> want = linesOf(reference);
    // Must stop the test on a mismatch, since the loop indexes both lists with the same number.
    ASSERT_EQ(lines.size(), want.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), want[i].size()) << "line " << i + 1 << ": " << lines[i];
        EXPECT_EQ(blanksOf(lines[i]), blanksOf(want[i])) << "line " << i + 1 << ": " << lines[i];
    }
}

} // namespace
} // namespace kolom
