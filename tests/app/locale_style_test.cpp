#include "app/locale_style.h"

#include <gtest/gtest.h>

namespace kolom {
namespace {

TEST(NumberStyleFrom, CLocaleMeansTheReferenceConventions) {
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

} // namespace
} // namespace kolom
