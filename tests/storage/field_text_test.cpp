#include "storage/field_text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kolom {
namespace {

TEST(ParseFieldText, LeadingNumberOfTheWholeText) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12abc", 12}, {"", 0},           {"abc", 0},      {"-3.5", -3.5}, {".65", 0.65},
        {"1,5", 1},    {"2 50", 250},     {"1.5e3", 1500}, {"1.2.3", 1.2}, {"-", 0},
        {"+7", 7},     {"\t4\n0 0", 400}, {"1e", 1},       {"1e+", 1},     {"2E-2", 0.02},
        {"5.", 5},     {"-.5", -0.5},     {".", 0},        {"+-3", 0},     {"0.1", 0.1},
        {"1e5x", 1e5}, {"00012", 12},     {"3\r4", 3},     {"1 e 2", 100}, {"  -  8", -8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseFieldText(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseFieldText, BeyondTheRangeOfADouble) {
    EXPECT_EQ(parseFieldText("1e999"), INFINITY);
    EXPECT_EQ(parseFieldText("-1e999"), -INFINITY);
    EXPECT_EQ(parseFieldText("1e-999"), 0);
    EXPECT_TRUE(std::signbit(parseFieldText("-1e-999")));
    EXPECT_EQ(parseFieldText("0e99999999999999999999"), 0);
    EXPECT_EQ(parseFieldText("1e99999999999999999999"), INFINITY);
    EXPECT_EQ(parseFieldText("0.000000000001e-320"), 0);
    EXPECT_EQ(parseFieldText(std::string(400, '9')), INFINITY);
    EXPECT_EQ(parseFieldText("1e308"), 1e308);
}

TEST(IsNumberText, WholeTextMustBeOneNumber) {
    for (const char* yes : {"300", "-3.5", ".65", "1.5e3", "+2", "5.", "0.65"})
        EXPECT_TRUE(isNumberText(yes)) << yes;
    for (const char* no : {"", "12abc", "abc", "1 5", "1,5", "-", "1e", "1e999", " 3", "\"3\""})
        EXPECT_FALSE(isNumberText(no)) << no;
}

} // namespace
} // namespace kolom
