/*
 * Compares the rounding of doubles to 15 significant digits with an independent exact calculation.
 * Both results are turned into the same text, digits and decimal exponent, so a difference in
 * either shows. Random values cover the breadth, while built ties and the neighbours of powers of
 * ten aim at the places where rounding is decided by the last digit or carries into a new decade.
 */
#include "report/decimal15.h"

#include "decimal_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace kolom {
namespace {

// The exponent belongs to the first digit, as in scientific notation: 1e15 gives
// "100000000000000e15".
std::string text(const Decimal15& d) {
    return std::to_string(d.significand) + "e" + std::to_string(d.exponent);
}

// Independent of the code under test: the exact expansion rounded by hand.
std::string reference(double v) {
    const testing::Fifteen f = testing::fifteenDigits(v);
    return f.digits + "e" + std::to_string(f.exponent);
}

TEST(Decimal15, AgreesWithCorrectRoundingAcrossTheWholeRange) {
    // The fixed seed repeats the same values in every run, so a failure can be reproduced.
    std::mt19937_64 random(20240521);
    // Uniform bit patterns cover every exponent; the log-uniform values
    // concentrate on the range the report prints.
    std::uniform_real_distribution<double> decades(-7.0, 17.0);
    for (int i = 0; i < 200000; ++i) {
        // The mask clears the sign bit, so only non-negative values arise. Patterns for infinity
        // and NaN remain possible and are skipped below, as is zero.
        const double wide = std::bit_cast<double>(random() & 0x7FFFFFFFFFFFFFFFULL);
        const double near = std::pow(10.0, decades(random));
        for (const double v : {wide, near}) {
            if (!std::isfinite(v) || v == 0) {
                continue;
            }
            ASSERT_EQ(text(toDecimal15(v)), reference(v)) << std::bit_cast<std::uint64_t>(v);
        }
    }
}

TEST(Decimal15, AgreesOnExactTies) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> fifteen(100000000000000, 999999999999999);
    std::uniform_int_distribution<std::int64_t> fifteenOdd(100000000000000, 900719925474000);
    // The ranges keep every tie exact and 16 digits long. The largest integer tie,
    // 9007199254740005, is still below 2^53. The smallest fraction, 6555 / 65536, is just above
    // 0.1; one step lower, a leading zero would leave only 15 significant digits and no tie.
    std::uniform_int_distribution<int> sixteenBits(3277, 32767);
    for (int i = 0; i < 20000; ++i) {
        const double ties[] = {
            static_cast<double>(fifteen(random)) + 0.5,                 // k.5
            static_cast<double>(fifteenOdd(random) * 2 + 1) * 5,        // ...5 as an integer
            static_cast<double>(sixteenBits(random) * 2 + 1) / 65536.0, // 0.xxxx...5
        };
        for (const double v : ties) {
            ASSERT_EQ(text(toDecimal15(v)), reference(v)) << v;
        }
    }
}

TEST(Decimal15, BoundariesOfDecades) {
    // 10^22 is the largest power of ten that a double holds exactly.
    for (int e = -20; e <= 22; ++e) {
        const double p = std::pow(10.0, e);
        for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p)}) {
            EXPECT_EQ(text(toDecimal15(v)), reference(v)) << v;
        }
    }
    // Both values round up through all their nines, so the digits restart at 1 and the exponent
    // rises by one, here from -6 to -5.
    EXPECT_EQ(text(toDecimal15(9.9999999999999995e-6)), "100000000000000e-5");
    EXPECT_EQ(text(toDecimal15(999999999999999.9)), "100000000000000e15");
}

TEST(Decimal15, ExactTiesGoUp) {
    struct Case {
        double v;
        const char* want;
    };
    // The first row tells the two rules apart: 1000000000000005 has the digits 100000000000000 and
    // then a 5, which half-even would round down.
    const Case cases[] = {
        {1000000000000005.0, "100000000000001e15"},  // slow path, integer
        {1000000000000015.0, "100000000000002e15"},  // half-even agrees here
        {10000000000000050.0, "100000000000001e16"}, // tie in the even integers
        {100000000000000.5, "100000000000001e14"},   // fast path, one decimal
        {12345678901234.25, "123456789012343e13"},   // fast path
        {6557.0 / 65536, "100051879882813e-1"},      // fast path, binary fraction
        {13.0 / 2097152, "619888305664063e-6"},      // slow path, small
        {999999999999999.5, "100000000000000e15"},   // carries into the next decade
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(toDecimal15(c.v)), c.want) << c.v;
    }
}

TEST(Decimal15, SubnormalsAndExtremes) {
    EXPECT_EQ(text(toDecimal15(std::numeric_limits<double>::denorm_min())), "494065645841247e-324");
    EXPECT_EQ(text(toDecimal15(std::numeric_limits<double>::min())), "222507385850720e-308");
    // The rounded digits denote a number above the largest double, so this result is valid as
    // digits but cannot be read back as a finite value.
    EXPECT_EQ(text(toDecimal15(std::numeric_limits<double>::max())), "179769313486232e308");
}

} // namespace
} // namespace kolom
