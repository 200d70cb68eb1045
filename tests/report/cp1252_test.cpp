#include "report/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace kolom {
namespace {

TEST(Utf8ToCp1252, MapsEachCharacterToItsByte) {
    struct Case {
        std::string utf8;
        std::string want;
    };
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

    EXPECT_EQ(FrmAngka(-1234.5, 9, 1, toCp1252(utf8)), "12\xA0"
                                                       "34,5 \x96");
}

} // namespace
} // namespace kolom
