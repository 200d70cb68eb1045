/*
 * Compares the number-to-text functions with literal strings, and FrmAngka also with a decimal
 * reference. The CASE macro runs a call and keeps its source text, and expectAll compares the
 * collected rows. The expected strings follow one order: the value is brought to 15 significant
 * digits, rounded to the wanted decimals with halves going away from zero, and only then given
 * sign, grouping and padding. Most rows use the shared kRef style; the last test builds other
 * styles to show which functions obey which fields.
 */
#include "report/number_format.h"

#include "decimal_reference.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kolom {
namespace {

// The expected strings depend on this style having a decimal point, commas between groups of
// three, a zero before a bare fraction and a minus directly in front.
const NumberStyle kRef = NumberStyle::reference();

// CASE fills this by position, so the member order matters. The pointer needs no owner because it
// refers to a string literal.
struct Case {
    std::string got;
    std::string want;
    const char* call;
};

// The bars make leading and trailing blanks visible in a failure message, since padding is part of
// the result. EXPECT_EQ lets the remaining rows run after a mismatch.
void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ("|" + c.got + "|", "|" + c.want + "|") << c.call;
    }
}

// The call appears twice but runs once, as # only turns it into text. Its commas are harmless
// inside parentheses; a bare one would start another macro argument.
#define CASE(call, want)                                                                           \
    Case {                                                                                         \
        call, want, #call                                                                          \
    }

// The rows show how the functions differ. 0.5 gives "0.5" from GeneralNumber but " .5" from
// SignedNumber, with a blank where a minus would stand. NumberItem has the same sign place and
// adds a trailing blank. FormatPattern does not group: 1234.56 with "#.0" is "1234.6".
TEST(NumberFormat, ReferenceExamples) {
    expectAll({
        CASE(FrmAngka(7, 5, 0, kRef), "    7"),
        CASE(FrmAngka(60, 5, 1, kRef), " 60.0"),
        CASE(FrmAngka(0.0026937, 7, 5, kRef), "0.00269"),
        CASE(FrmAngka(1134.1, 4, 0, kRef), "1,134"),
        CASE(FrmAngka(-1360.94, 8, 1, kRef), "-1,360.9"),
        CASE(FrmAngka(7394.18, 8, 1, kRef), " 7,394.2"),
        CASE(FrmAngka(0, 8, 1, kRef), "     0.0"),
        CASE(FrmAngka(0.65, 4, 2, kRef), "0.65"),
        CASE(FrmAngka(2.5, 3, 0, kRef), "  3"),
        CASE(FrmAngka(-2.5, 4, 0, kRef), "  -3"),
        CASE(FrmAngka(1.005, 6, 2, kRef), "  1.01"),
        CASE(FormatPattern(400, "0", kRef), "400"),
        CASE(FormatPattern(22.5, "0", kRef), "23"),
        CASE(FormatPattern(0.4, "0", kRef), "0"),
        CASE(FormatPattern(40, "0.0", kRef), "40.0"),
        CASE(FormatPattern(0.25, "0.0", kRef), "0.3"),
        CASE(FormatPattern(585.5714, "0.00 mm)", kRef), "585.57 mm)"),
        CASE(FormatPattern(1234.56, "#.0", kRef), "1234.6"),
        CASE(FormatPattern(0.46, "#.0", kRef), ".5"),
        CASE(FormatPattern(0, "#.0", kRef), ".0"),
        CASE(FormatPattern(-12.34, "#.0", kRef), "-12.3"),
        CASE(FormatPattern(1.4176, ".0", kRef), "1.4"),
        CASE(FormatPattern(0.83, ".0", kRef), ".8"),
        CASE(GeneralNumber(12, kRef), "12"),
        CASE(GeneralNumber(12.7, kRef), "12.7"),
        CASE(GeneralNumber(0.5, kRef), "0.5"),
        CASE(NumberItem(7, kRef), " 7 "),
        CASE(NumberItem(-3, kRef), "-3 "),
        CASE(NumberItem(12.7, kRef), " 12.7 "),
        CASE(SignedNumber(400), " 400"),
        CASE(SignedNumber(-15), "-15"),
        CASE(SignedNumber(0.5), " .5"),
    });
}

// A result longer than the width is kept whole, and a zero or negative width adds no padding.
// Grouping has to follow rounding: 999.96 to one decimal carries to 1000.0 and needs a comma that
// the unrounded value lacks.
TEST(FrmAngka, WidthIsAMinimumAndCountsGroupingSymbols) {
    expectAll({
        CASE(FrmAngka(123.45, 6, 2, kRef), "123.45"),
        CASE(FrmAngka(123.45, 3, 2, kRef), "123.45"),
        CASE(FrmAngka(123.45, 0, 2, kRef), "123.45"),
        CASE(FrmAngka(123.45, -4, 2, kRef), "123.45"),
        CASE(FrmAngka(123.45, 7, 2, kRef), " 123.45"),
        CASE(FrmAngka(12345.6, 8, 1, kRef), "12,345.6"),
        CASE(FrmAngka(12345.6, 9, 1, kRef), " 12,345.6"),
        CASE(FrmAngka(999.96, 7, 1, kRef), "1,000.0"),
        CASE(FrmAngka(-999999.5, 0, 0, kRef), "-1,000,000"),
        CASE(FrmAngka(1234567.891, 0, 3, kRef), "1,234,567.891"),
        CASE(FrmAngka(100, 0, 0, kRef), "100"),
        CASE(FrmAngka(-100000, 0, 0, kRef), "-100,000"),
    });
}

// A negative count acts as zero decimals. Digits past the fifteenth are zeros, not digits of the
// binary value: 1/3 to 20 decimals is fifteen threes and five zeros. Integer digits use up the
// same allowance.
TEST(FrmAngka, DigitCountsOutsideTheUsualRange) {
    expectAll({
        CASE(FrmAngka(2.5, 0, -1, kRef), "3"),
        CASE(FrmAngka(1.0 / 3, 0, 20, kRef), "0.33333333333333300000"),
        CASE(FrmAngka(0.1, 0, 17, kRef), "0.10000000000000000"),
        CASE(FrmAngka(123456789.123456789, 0, 9, kRef), "123,456,789.123457000"),
        CASE(FrmAngka(1.2345678901234567e20, 0, 1, kRef), "123,456,789,012,346,000,000.0"),
    });
}

// The first rounding can create a half for the second. The double nearest 1.005 lies slightly
// below it, but 15 digits restore 1.00500000000000, which goes up to 1.01. Likewise
// 0.4999999999999999 has 16 digits, becomes 0.500000000000000 and ends as 1, while
// 0.49999999999999 fits in 15 and ends as 0.
TEST(FrmAngka, HalvesGoAwayFromZeroAfterTheFifteenDigitStep) {
    expectAll({
        CASE(FrmAngka(1.005, 0, 2, kRef), "1.01"),
        CASE(FrmAngka(-1.005, 0, 2, kRef), "-1.01"),
        CASE(FrmAngka(1.00499999999999, 0, 2, kRef), "1.00"),
        CASE(FrmAngka(0.125, 0, 2, kRef), "0.13"),
        CASE(FrmAngka(-0.125, 0, 2, kRef), "-0.13"),
        CASE(FrmAngka(2.675, 0, 2, kRef), "2.68"),
        CASE(FrmAngka(-2.675, 0, 2, kRef), "-2.68"),
        CASE(FrmAngka(1.45, 0, 1, kRef), "1.5"),
        CASE(FrmAngka(-1.45, 0, 1, kRef), "-1.5"),
        CASE(FrmAngka(0.5, 0, 0, kRef), "1"),
        CASE(FrmAngka(-0.5, 0, 0, kRef), "-1"),
        CASE(FrmAngka(0.05, 0, 1, kRef), "0.1"),
        CASE(FrmAngka(0.00269375, 0, 7, kRef), "0.0026938"),
        CASE(FrmAngka(0.4999999999999999, 0, 0, kRef), "1"),
        CASE(FrmAngka(0.49999999999999, 0, 0, kRef), "0"),
    });
}

// Values exactly halfway between two 15-digit decimals: a half-even shortcut
// (as printf and to_chars take) gets the last digit wrong.
TEST(NumberFormat, ExactTiesAtTheFifteenthDigitGoAwayFromZero) {
    // 1000000000000005 has 16 digits and is exact in a double, so its last 5 is a true tie: away
    // from zero gives ...010, half-even would give ...000. Dividing by powers of two keeps the
    // quotients exact too: 6557/65536 is 0.1000518798828125, which must end in 813, not 812.
    expectAll({
        CASE(FrmAngka(1000000000000005.0, 0, 0, kRef), "1,000,000,000,000,010"),
        CASE(FrmAngka(-1000000000000005.0, 0, 0, kRef), "-1,000,000,000,000,010"),
        CASE(FrmAngka(100000000000000.5, 0, 1, kRef), "100,000,000,000,001.0"),
        CASE(FrmAngka(-100000000000000.5, 0, 1, kRef), "-100,000,000,000,001.0"),
        CASE(FrmAngka(12345678901234.25, 0, 2, kRef), "12,345,678,901,234.30"),
        CASE(FormatPattern(100000000000000.5, "0", kRef), "100000000000001"),
        CASE(FormatPattern(-100000000000000.5, "0", kRef), "-100000000000001"),
        CASE(GeneralNumber(1000000000000005.0, kRef), "1.00000000000001E+15"),
        CASE(GeneralNumber(10000000000000050.0, kRef), "1.00000000000001E+16"),
        CASE(GeneralNumber(12345678901234.25, kRef), "12345678901234.3"),
        CASE(GeneralNumber(-12345678901234.25, kRef), "-12345678901234.3"),
        CASE(GeneralNumber(6557.0 / 65536, kRef), "0.100051879882813"),
        CASE(GeneralNumber(13.0 / 2097152, kRef), "6.19888305664063E-06"),
        CASE(GeneralNumber(999999999999999.5, kRef), "1E+15"),
    });
}

// The minus is decided from the rounded digits, not from the sign bit of the input. -0.04 to one
// decimal is 0.0 and loses it, while -0.5 to none is -1 and keeps it.
TEST(NumberFormat, NegativeValuesRoundingToZeroHaveNoMinus) {
    expectAll({
        CASE(FrmAngka(-0.04, 5, 1, kRef), "  0.0"),
        CASE(FrmAngka(-0.0, 3, 0, kRef), "  0"),
        CASE(FrmAngka(-0.4999, 0, 0, kRef), "0"),
        CASE(FrmAngka(-1e-300, 5, 2, kRef), " 0.00"),
        CASE(FormatPattern(-0.01, "#.0", kRef), ".0"),
        CASE(FormatPattern(-0.4, "0", kRef), "0"),
        CASE(FormatPattern(-0.0, "0.0", kRef), "0.0"),
        CASE(FormatPattern(-0.004, "0.00 mm)", kRef), "0.00 mm)"),
        CASE(GeneralNumber(-0.0, kRef), "0"),
        CASE(NumberItem(-0.0, kRef), " 0 "),
        CASE(SignedNumber(-0.0), " 0"),
    });
}

// The integer part is judged after rounding: with "#.0", -0.46 becomes "-.5" but 0.96 becomes
// "1.0". The last two rows fix the fallback: "0.000" and an empty pattern give a whole number, as
// "0" does.
TEST(FormatPattern, PatternsDecideTheIntegerPart) {
    expectAll({
        CASE(FormatPattern(0.049, "#.0", kRef), ".0"),
        CASE(FormatPattern(0.0499999, ".0", kRef), ".0"),
        CASE(FormatPattern(0.05, "#.0", kRef), ".1"),
        CASE(FormatPattern(-0.46, "#.0", kRef), "-.5"),
        CASE(FormatPattern(0.96, "#.0", kRef), "1.0"),
        CASE(FormatPattern(0.04, "0.0", kRef), "0.0"),
        CASE(FormatPattern(-0.46, "0.0", kRef), "-0.5"),
        CASE(FormatPattern(0.004, "0.00 mm)", kRef), "0.00 mm)"),
        CASE(FormatPattern(324, "0.00 mm)", kRef), "324.00 mm)"),
        CASE(FormatPattern(-2.5, "0", kRef), "-3"),
        CASE(FormatPattern(1234567.5, "0", kRef), "1234568"),
        CASE(FormatPattern(1234567.25, "0.0", kRef), "1234567.3"),
        CASE(FormatPattern(1234.56, "0.000", kRef), "1235"),
        CASE(FormatPattern(1234.56, "", kRef), "1235"),
    });
}

// The choice of exponent form is made on the 15-digit value: 999999999999999 stays plain, but
// 999999999999999.9 rounds up and becomes 1E+15. At the small end 0.00001 is still written out,
// while 9.99999999999999E-06 is not. The exponent has at least two digits.
TEST(GeneralNumber, ShortestFormOfTheFifteenDigitValue) {
    expectAll({
        CASE(GeneralNumber(0, kRef), "0"),
        CASE(GeneralNumber(-1234567, kRef), "-1234567"),
        CASE(GeneralNumber(123456.7, kRef), "123456.7"),
        CASE(GeneralNumber(0.1 + 0.2, kRef), "0.3"),
        CASE(GeneralNumber(1.0 / 3, kRef), "0.333333333333333"),
        CASE(GeneralNumber(-2.0 / 3, kRef), "-0.666666666666667"),
        CASE(GeneralNumber(0.0026937, kRef), "0.0026937"),
        CASE(GeneralNumber(1e-5, kRef), "0.00001"),
        CASE(GeneralNumber(-1.5e-5, kRef), "-0.000015"),
        CASE(GeneralNumber(9.99999999999999e-6, kRef), "9.99999999999999E-06"),
        CASE(GeneralNumber(999999999999999.0, kRef), "999999999999999"),
        CASE(GeneralNumber(999999999999999.9, kRef), "1E+15"),
        CASE(GeneralNumber(1e15, kRef), "1E+15"),
        CASE(GeneralNumber(1234567890123456789.0, kRef), "1.23456789012346E+18"),
        CASE(GeneralNumber(-2.5e-7, kRef), "-2.5E-07"),
        CASE(GeneralNumber(1e100, kRef), "1E+100"),
        CASE(GeneralNumber(std::numeric_limits<double>::max(), kRef), "1.79769313486232E+308"),
        CASE(GeneralNumber(std::numeric_limits<double>::denorm_min(), kRef),
             "4.94065645841247E-324"),
    });
}

// SignedNumber leaves out the zero before a fraction, so -0.25 is "-.25", but in exponent form the
// digit before the point stays. NumberItem keeps its trailing blank after an exponent.
TEST(NumberItem, SignPositionDigitsAndTrailingBlank) {
    expectAll({
        CASE(NumberItem(0, kRef), " 0 "),
        CASE(NumberItem(-0.25, kRef), "-0.25 "),
        CASE(NumberItem(1e20, kRef), " 1E+20 "),
        CASE(NumberItem(-2.5e-7, kRef), "-2.5E-07 "),
        CASE(SignedNumber(-0.25), "-.25"),
        CASE(SignedNumber(-0.125), "-.125"),
        CASE(SignedNumber(12.5), " 12.5"),
        CASE(SignedNumber(0.00001), " .00001"),
        CASE(SignedNumber(-2.5e-7), "-2.5E-07"),
    });
}

TEST(NumberFormat, ExtremeValuesRenderWithoutCrashing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    expectAll({
        CASE(FrmAngka(inf, 5, 1, kRef), "  inf"),
        CASE(FrmAngka(-inf, 6, 1, kRef), "  -inf"),
        CASE(FrmAngka(nan, 2, 1, kRef), "nan"),
        CASE(FormatPattern(-inf, "0", kRef), "-inf"),
        CASE(FormatPattern(nan, "0.00 mm)", kRef), "nan mm)"),
        CASE(GeneralNumber(inf, kRef), "inf"),
        CASE(GeneralNumber(-inf, kRef), "-inf"),
        CASE(GeneralNumber(nan, kRef), "nan"),
        CASE(NumberItem(-inf, kRef), "-inf "),
        CASE(NumberItem(nan, kRef), " nan "),
        CASE(SignedNumber(inf), " inf"),
        CASE(FrmAngka(1e-300, 0, 5, kRef), "0.00000"),
        CASE(FrmAngka(std::numeric_limits<double>::denorm_min(), 0, 0, kRef), "0"),
    });

    // Every integer digit is written: 15 significant ones, then zeros, grouped.
    const std::string big = FrmAngka(1e300, 0, 0, kRef);
    // 1e300 has 301 integer digits, and (301 - 1) / 3 gives 100 commas.
    ASSERT_EQ(big.size(), 301u + 100u);
    EXPECT_EQ(big.substr(0, 6), "1,000,");
    EXPECT_EQ(big.find_first_not_of("0,", 1), std::string::npos);
    EXPECT_EQ(FrmAngka(-1e300, 0, 0, kRef), "-" + big);

    const std::string max = FrmAngka(std::numeric_limits<double>::max(), 0, 1, kRef);
    EXPECT_EQ(max.substr(0, 20), "179,769,313,486,232,");
    // The parts are 309 integer digits, 102 commas and the two characters ".0".
    EXPECT_EQ(max.size(), 309u + 102u + 2u);

    // The smallest subnormal with enough decimals to reach its digits.
    const std::string tiny = FrmAngka(std::numeric_limits<double>::denorm_min(), 0, 400, kRef);
    // The first non-zero digit stands at decimal 324, so 323 zeros, 15 digits and 62 filler zeros
    // make up the 400 decimals.
    EXPECT_EQ(tiny, "0." + std::string(323, '0') + "494065645841247" + std::string(62, '0'));
}

using testing::fixedReference;

TEST(FrmAngka, AgreesWithADecimalReferenceOverManyMagnitudes) {
    NumberStyle plain;
    // fixedReference is compared as plain text, so grouping is off; the fields left at their
    // defaults must match it too.
    plain.groupSize = 0;
    std::mt19937_64 random(99);
    // Drawing the exponent evenly, not the value, makes tiny numbers as frequent as huge ones. Up
    // to 22 decimals reaches past the fifteenth digit into the filler zeros.
    std::uniform_real_distribution<double> decades(-25.0, 25.0);
    std::uniform_int_distribution<int> digits(0, 22);
    for (int i = 0; i < 50000; ++i) {
        const double v = (i % 2 == 0 ? 1 : -1) * std::pow(10.0, decades(random));
        const int d = digits(random);
        ASSERT_EQ(FrmAngka(v, 0, d, plain), fixedReference(v, d)) << v << " to " << d;
    }
    // Halves at every rounding position.
    for (int d = 0; d <= 6; ++d) {
        // Each value is a half at just one count of decimals, such as 2.675 at two. 99.95 at one
        // decimal also carries into a new integer digit, giving 100.0.
        for (const double v : {0.5, 2.5, 0.125, 1.005, 2.675, 1234.5, 0.00005, 99.95}) {
            EXPECT_EQ(FrmAngka(v, 0, d, plain), fixedReference(v, d)) << v << " to " << d;
            EXPECT_EQ(FrmAngka(-v, 0, d, plain), fixedReference(-v, d)) << -v << " to " << d;
        }
    }
}

// The two symbols are swapped against the reference, so a function that ignores its style or mixes
// them up gives a visibly different result.
NumberStyle commaStyle(NegativeForm form) {
    NumberStyle s;
    s.decimalSymbol = ",";
    s.groupingSymbol = ".";
    s.groupSize = 3;
    s.leadingZero = false;
    s.negativeForm = form;
    return s;
}

TEST(NumberFormat, FollowsANonReferenceStyle) {
    const NumberStyle before = commaStyle(NegativeForm::MinusBefore);
    const NumberStyle spaceBefore = commaStyle(NegativeForm::MinusSpaceBefore);
    const NumberStyle after = commaStyle(NegativeForm::MinusAfter);
    const NumberStyle spaceAfter = commaStyle(NegativeForm::MinusSpaceAfter);
    const NumberStyle parens = commaStyle(NegativeForm::Parentheses);
    // Copying before means a changed result comes from the fields set here. Group size 0 and an
    // empty grouping symbol both switch grouping off.
    NumberStyle pairs = before;
    pairs.groupSize = 2;
    NumberStyle ungrouped = before;
    ungrouped.groupSize = 0;
    NumberStyle noSymbol = before;
    noSymbol.groupingSymbol.clear();
    NumberStyle unicode = before;
    unicode.groupingSymbol = "\u202F";
    unicode.minusSign = "\u2212";
    unicode.leadingZero = true;

    // In FrmAngka the negative form counts towards the width: "(1.360,9)" is nine characters, so
    // width 10 adds one blank. Groups of two count from the right. The other functions here take
    // only the decimal symbol: they keep an ASCII minus in front, whatever the negative form or
    // minus sign, and write "0,5" although before drops the zero.
    expectAll({
        CASE(FrmAngka(-1360.94, 10, 1, before), "  -1.360,9"),
        CASE(FrmAngka(-1360.94, 10, 1, spaceBefore), " - 1.360,9"),
        CASE(FrmAngka(-1360.94, 10, 1, after), "  1.360,9-"),
        CASE(FrmAngka(-1360.94, 10, 1, spaceAfter), " 1.360,9 -"),
        CASE(FrmAngka(-1360.94, 10, 1, parens), " (1.360,9)"),
        CASE(FrmAngka(1360.94, 10, 1, parens), "   1.360,9"),
        CASE(FrmAngka(-0.04, 6, 1, parens), "    ,0"),
        CASE(FrmAngka(0.5, 4, 2, before), " ,50"),
        CASE(FrmAngka(-0.5, 6, 2, before), "  -,50"),
        CASE(FrmAngka(-0.5, 6, 2, parens), " (,50)"),
        CASE(FrmAngka(0, 4, 1, before), "  ,0"),
        CASE(FrmAngka(7, 5, 0, before), "    7"),
        CASE(FrmAngka(1234567.891, 0, 2, pairs), "1.23.45.67,89"),
        CASE(FrmAngka(-123.4, 0, 1, pairs), "-1.23,4"),
        CASE(FrmAngka(1234567.891, 0, 2, ungrouped), "1234567,89"),
        CASE(FrmAngka(1234567.891, 0, 2, noSymbol), "1234567,89"),
        // Width counts bytes: the narrow no-break space and U+2212 take three each.
        CASE(FrmAngka(-1234.5, 12, 1, unicode), "\u2212"
                                                "1\u202F234,5"),
        CASE(FrmAngka(-1234.5, 13, 1, unicode), " \u2212"
                                                "1\u202F234,5"),
        CASE(FormatPattern(-0.46, "#.0", parens), "-,5"),
        CASE(FormatPattern(0.25, "0.0", before), "0,3"),
        CASE(FormatPattern(-12345.678, "0.00 mm)", parens), "-12345,68 mm)"),
        CASE(FormatPattern(-1.5, "0", unicode), "-2"),
        CASE(GeneralNumber(0.5, before), "0,5"),
        CASE(GeneralNumber(-1234567.25, parens), "-1234567,25"),
        CASE(GeneralNumber(-2.5e-7, before), "-2,5E-07"),
        CASE(NumberItem(-12.7, parens), "-12,7 "),
        CASE(NumberItem(0.5, unicode), " 0,5 "),
    });
}

#undef CASE

} // namespace
} // namespace kolom
