/*
 * Checks that a Qt locale gives the expected number symbols, and that converting them to the
 * report's code page leaves at most one byte for each.
 */
#include "app/locale_style.h"

#include "report/cp1252.h"

#include <gtest/gtest.h>

namespace kolom {
namespace {

TEST(NumberStyleFrom, CLocaleMeansTheReferenceConventions) {
    // Compares whole styles, so this also ties the reference style to Qt's C locale.
    EXPECT_EQ(numberStyleFrom(QLocale::c()), NumberStyle::reference());
}

TEST(NumberStyleFrom, TakesTheLocaleSymbols) {
    const NumberStyle german = numberStyleFrom(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.decimalSymbol, ",");
    EXPECT_EQ(german.groupingSymbol, ".");
    EXPECT_EQ(german.groupSize, 3);
    const NumberStyle us = numberStyleFrom(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.decimalSymbol, ".");
    EXPECT_EQ(us.groupingSymbol, ",");
    EXPECT_EQ(us.groupSize, 3);
    EXPECT_EQ(us.minusSign, "-");
}

// The locales whose symbols the report's code page lacks: each symbol becomes one byte.
TEST(NumberStyleFrom, LocalesBeyondTheCodePageGiveOneBytePerSymbolInTheReport) {
    for (const char* name : {"ps_AF", "fa_IR", "ar_EG", "ckb_IQ", "he_IL", "ur_PK"}) {
        SCOPED_TRACE(name);
        const NumberStyle raw = numberStyleFrom(QLocale(QString::fromLatin1(name)));
        // Each of them marks its minus sign for the direction of the text.
        EXPECT_NE(raw.minusSign, "-");
        const NumberStyle report = toCp1252(raw);
        for (const std::string& symbol :
             {report.decimalSymbol, report.groupingSymbol, report.minusSign}) {
            // At most one byte, because the grouping symbol may be empty; the decimal symbol and
            // the minus sign must be exactly one.
            EXPECT_LE(symbol.size(), 1u) << symbol;
            EXPECT_NE(symbol, "?");
        }
        EXPECT_EQ(report.decimalSymbol.size(), 1u);
        EXPECT_EQ(report.minusSign.size(), 1u);
        // If conversion merged the two, a printed 1.234 could be read as a grouped or as a decimal
        // number.
        EXPECT_NE(report.decimalSymbol, report.groupingSymbol);
    }
}

} // namespace
} // namespace kolom
