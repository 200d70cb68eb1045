/*
 * Checks how text typed into form fields becomes a number, through tables of input and expected
 * result. The lower layer is a lenient parse that gives a double even for text it can't use, with
 * a quality and a warning that say how much of the text was read. Above it, bacaIsian adds a
 * number style and decides whether a text stops the recalculation instead of being used. The tests
 * share no changing state, so they can run in any order, and the expected warnings are compared as
 * exact text, so rewording a message means changing the tables too.
 */
#include "storage/field_text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kolom {
namespace {

// The longest leading number counts and the rest is dropped, after blanks are taken out: "2 50"
// gives 250, "1 e 2" gives 100 and "  -  8" gives -8. A carriage return is not taken out, so
// "3\r4" ends at 3. An exponent without digits is dropped, which leaves 1 for "1e+".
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
    // The comparison is exact, with no tolerance, so the parse must give the same double as the
    // compiler does for the literal, for example for 0.1 and 2E-2.
    for (const Case& c : cases)
        EXPECT_EQ(parseFieldText(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseFieldText, BeyondTheRangeOfADouble) {
    EXPECT_EQ(parseFieldText("1e999"), INFINITY);
    EXPECT_EQ(parseFieldText("-1e999"), -INFINITY);
    EXPECT_EQ(parseFieldText("1e-999"), 0);
    // Negative zero compares equal to 0, so only the sign bit shows that the minus survived the
    // underflow.
    EXPECT_TRUE(std::signbit(parseFieldText("-1e-999")));
    // This exponent is too big for a 64-bit integer. With a zero mantissa the result must still be
    // 0, while the same exponent after a 1 gives infinity.
    EXPECT_EQ(parseFieldText("0e99999999999999999999"), 0);
    EXPECT_EQ(parseFieldText("1e99999999999999999999"), INFINITY);
    // The mantissa and the exponent count together: 1e-12 times 1e-320 is 1e-332, below the
    // smallest double, although 1e-320 alone can still be held.
    EXPECT_EQ(parseFieldText("0.000000000001e-320"), 0);
    // The overflow here comes from the digits alone, with no exponent in the text.
    EXPECT_EQ(parseFieldText(std::string(400, '9')), INFINITY);
    // Guards the other side of the limit: 1e308 is below the largest double, about 1.8e308, and
    // must stay finite.
    EXPECT_EQ(parseFieldText("1e308"), 1e308);
}

// Stricter than the parse: blanks are not removed, so " 3" fails although the parse accepts
// blanks, and nothing may be left over. "1e999" is well formed but fails because its value is not
// finite.
TEST(IsNumberText, WholeTextMustBeOneNumber) {
    for (const char* yes : {"300", "-3.5", ".65", "1.5e3", "+2", "5.", "0.65"})
        EXPECT_TRUE(isNumberText(yes)) << yes;
    for (const char* no : {"", "12abc", "abc", "1 5", "1,5", "-", "1e", "1e999", " 3", "\"3\""})
        EXPECT_FALSE(isNumberText(no)) << no;
}

// Every text the field parse does not read whole says how it was read; the value stays the parse's.
TEST(FieldWarning, SaysHowEachTextWasRead) {
    struct Case {
        Field field;
        const char* text;
        const char* warning; // nullptr: read whole
    };
    // Blanks around a number give no warning, but one between digits does. A comma with a digit
    // after it gets the hint about the decimal symbol, while in "400," it is just an ignored rest.
    // Long texts are cut after 24 bytes, not 24 characters: 24 digits fit, but only 12 of the
    // two-byte letters. The value is shown with up to 15 significant digits.
    const Case cases[] = {
        {Field::fc, "27.5", nullptr},
        {Field::fc, " 27.5 ", nullptr},
        {Field::b, "3e2", nullptr},
        {Field::fc, "27,5", "fc: \"27,5\" dibaca sebagai 27 \u2014 pemisah desimal adalah titik"},
        {Field::phiKolom, "0,65",
         "phiKolom: \"0,65\" dibaca sebagai 0 \u2014 pemisah desimal adalah titik"},
        {Field::fy, "400abc", "fy: \"400abc\" dibaca sebagai 400 \u2014 sisa \"abc\" diabaikan"},
        {Field::fy, "400,", "fy: \"400,\" dibaca sebagai 400 \u2014 sisa \",\" diabaikan"},
        {Field::b, "1.2.3", "b: \"1.2.3\" dibaca sebagai 1.2 \u2014 sisa \".3\" diabaikan"},
        {Field::b, "abc", "b: \"abc\" dibaca sebagai 0 \u2014 bukan bilangan"},
        {Field::h, "", "h: \"\" dibaca sebagai 0 \u2014 isian kosong"},
        {Field::h, "  ", "h: \"  \" dibaca sebagai 0 \u2014 isian kosong"},
        {Field::Pu, "-", "Pu: \"-\" dibaca sebagai 0 \u2014 bukan bilangan"},
        {Field::Pu, "2 000",
         "Pu: \"2 000\" dibaca sebagai 2000 \u2014 spasi di dalam angka dihapus"},
        {Field::Mu, "1e999",
         "Mu: \"1e999\" dibaca sebagai tak hingga \u2014 melampaui jangkauan "
         "bilangan"},
        {Field::Mu, "-1e999",
         "Mu: \"-1e999\" dibaca sebagai minus tak hingga \u2014 melampaui "
         "jangkauan bilangan"},
        {Field::Mu, "1e-999",
         "Mu: \"1e-999\" dibaca sebagai 0 \u2014 terlalu kecil, dibaca sebagai 0"},
        {Field::cx, "12345678901234567890123456789x",
         "cx: \"123456789012345678901234\u2026\" dibaca sebagai 1.23456789012346E+28 \u2014 "
         "sisa \"x\" diabaikan"},
        // Quoted between characters, and control characters made visible.
        {Field::cx,
         "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9",
         "cx: \"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u2026\" "
         "dibaca "
         "sebagai 0 \u2014 bukan bilangan"},
        {Field::cy, "5\x01\t", "cy: \"5? \" dibaca sebagai 5 \u2014 sisa \"?\" diabaikan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::string> w = fieldWarning(c.field, c.text);
        EXPECT_EQ(w.has_value(), c.warning != nullptr) << w.value_or("");
        // The guard keeps a missing warning from being dereferenced; the check above has already
        // reported the mismatch.
        if (c.warning && w) {
            EXPECT_EQ(*w, c.warning);
        }
        // The reading that carries the quality and the plain parse must agree on the value for
        // each row, even where a warning is given.
        EXPECT_EQ(readFieldText(c.text).value, parseFieldText(c.text));
    }
}

TEST(ReadFieldText, QualityOfTheRead) {
    using Q = FieldReading::Quality;
    EXPECT_EQ(readFieldText("12").quality, Q::Whole);
    EXPECT_EQ(readFieldText("12abc").quality, Q::Partial);
    EXPECT_EQ(readFieldText("abc").quality, Q::Unread);
    // Empty text has the same quality as "abc", yet it gets its own warning and does not stop the
    // recalculation in bacaIsian, so quality alone does not decide that.
    EXPECT_EQ(readFieldText("").quality, Q::Unread);
}

} // namespace
} // namespace kolom

namespace kolom {
namespace {

NumberStyle indonesian() {
    NumberStyle s;
    s.decimalSymbol = ",";
    s.groupingSymbol = ".";
    return s;
}

// The form under a decimal comma: the comma and "." both read as decimals, a "." that may
// group thousands is ambiguous, and a text read only in part stops the recalculation.
TEST(BacaIsian, UnderADecimalCommaEveryTextIsReadAsMeantOrStopped) {
    struct Case {
        const char* text;
        double value; // when it does not stop
        bool stops;
        const char* warning; // "" for none
    };
    // A comma settles what the dots mean: in "3.900,50" they group, giving 3900.5. Without a
    // comma, a dot followed by exactly three digits may do either, so "3.000" stops, while
    // "1279.2" and "3.0001" can only be decimals. "1.234.567" is offered a single rewriting
    // because two dots can't both be decimal symbols. In "1.5,2" the dot does not split off three
    // digits, so the mix is refused.
    const Case cases[] = {
        {"30,5", 30.5, false, ""},
        {"-0,65", -0.65, false, ""},
        {",8", 0.8, false, ""},
        {"0.65", 0.65, false, ""}, // as the start-up and "default.txt" write it
        {"1279.2", 1279.2, false, ""},
        {"0.775", 0.775, false, ""}, // a leading zero groups nothing
        {"3.0001", 3.0001, false, ""},
        {"1,5E3", 1500, false, ""},
        {"3.900,50", 3900.5, false, ""},
        {"1.234.567,8", 1234567.8, false, ""},
        {"", 0, false, "b: \"\" dibaca sebagai 0 \u2014 isian kosong"}, // 0, as always
        {"2 50", 250, false, "b: \"2 50\" dibaca sebagai 250 \u2014 spasi di dalam angka dihapus"},
        {"3.000", 0, true,
         "b: \"3.000\" ambigu: titik di sini dapat berarti pemisah ribuan atau tanda desimal; "
         "tulis 3000 bila "
         "yang dimaksud ribuan, atau 3,000 bila desimal"},
        {"12.500", 0, true,
         "b: \"12.500\" ambigu: titik di sini dapat berarti pemisah ribuan atau tanda desimal; "
         "tulis 12500 bila "
         "yang dimaksud ribuan, atau 12,500 bila desimal"},
        {"1.234.567", 0, true,
         "b: \"1.234.567\" ambigu: titik di sini dapat berarti pemisah ribuan atau tanda desimal; "
         "tulis 1234567 "
         "bila yang dimaksud ribuan"},
        {"2OO", 0, true,
         "b: \"2OO\" dibaca sebagai 2 \u2014 sisa \"OO\" diabaikan; tulis angka saja, dengan koma "
         "sebagai tanda desimal, misalnya 27,5"},
        {"30,5x", 0, true,
         "b: \"30,5x\" dibaca sebagai 30,5 \u2014 sisa \"x\" diabaikan; tulis angka saja, dengan "
         "koma sebagai tanda desimal, misalnya 27,5"},
        {"abc", 0, true,
         "b: \"abc\" dibaca sebagai 0 \u2014 bukan bilangan; tulis angka saja, dengan koma "
         "sebagai tanda desimal, misalnya 27,5"},
        {"1,2,3", 0, true,
         "b: \"1,2,3\" memuat lebih dari satu tanda desimal; tulis angka saja, dengan koma "
         "sebagai tanda desimal, misalnya 27,5"},
        {"1.5,2", 0, true,
         "b: \"1.5,2\" memakai titik dan koma sekaligus; tulis angka saja, dengan koma sebagai "
         "tanda desimal, misalnya 27,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BacaanIsian r = bacaIsian(Field::b, c.text, indonesian());
        EXPECT_EQ(r.stops, c.stops);
        // The value of a stopped text is left unchecked here; the 0 in those rows is only a
        // filler.
        if (!c.stops) {
            EXPECT_EQ(r.value, c.value);
        }
        EXPECT_EQ(r.warning.value_or(""), c.warning);
    }
}

// With "." as the decimal symbol the form reads as it always did.
TEST(TitikRibuanMeragukan, OnlyWhereTheDotMayGroupThousands) {
    // Outer blanks and a sign do not matter, but a leading zero, an exponent or a comma rules
    // grouping out, as in "0.650", "3.000e2" and "3.000,5".
    const struct {
        const char* text;
        bool ambiguous;
    } cases[] = {
        {"3.000", true},  {" -12.500 ", true}, {"1.234.567", true}, {"+3.000", true},
        {"0.650", false}, {"3.0001", false},   {"27.5", false},     {"3.000,5", false},
        {"3000", false},  {"3,000", false},    {"", false},         {"3.000e2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titikRibuanMeragukan(c.text, indonesian()), c.ambiguous) << c.text;
    // Where "." is the decimal point, or does not group, nothing is ambiguous.
    EXPECT_FALSE(titikRibuanMeragukan("3.000", NumberStyle::reference()));
    // Once a blank groups thousands, the dot has only its decimal reading left, so "3.000" is no
    // longer in doubt.
    NumberStyle blank = indonesian();
    blank.groupingSymbol = " ";
    EXPECT_FALSE(titikRibuanMeragukan("3.000", blank));
}

// Under a decimal point the value is the field parse's, but a text that it reads only
// in part, or not at all, stops the recalculation, and so does one whose comma may group
// thousands: "3,000" is not surely 3000, and "30,5" is not 30.
TEST(BacaIsian, UnderADecimalPointWhatIsNotReadWholeStops) {
    const struct {
        const char* text;
        bool stops;
        const char* warning; // the start of it; empty: fieldWarning's
    } cases[] = {
        {"30,5", true, ""},
        {"2OO", true, ""},
        {"12abc", true, ""},
        {"abc", true, ""},
        {"1.2.3", true, ""},
        {"3,0001", true, ""},
        {"3.000", false, ""},
        {"0.65", false, ""},
        {"", false, ""},
        {"2 50", false, ""},
        {"3,000", true,
         "fc: \"3,000\" ambigu: koma di sini dapat berarti pemisah ribuan atau tanda desimal; "
         "tulis 3000 bila yang dimaksud ribuan, atau 3.000 bila desimal"},
        {" -12,500 ", true, "fc: \" -12,500 \" ambigu: koma"},
        {"1,234,567", true,
         "fc: \"1,234,567\" ambigu: koma di sini dapat berarti pemisah "
         "ribuan atau tanda desimal; tulis 1234567 bila yang dimaksud ribuan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const BacaanIsian r = bacaIsian(Field::fc, c.text, NumberStyle::reference());
        EXPECT_EQ(r.stops, c.stops);
        // Unlike the comma table, this holds for stopped texts too: "3,000" still carries 3,
        // because the parse ends at the comma. A caller must therefore look at stops before using
        // the value.
        EXPECT_EQ(r.value, parseFieldText(c.text));
        if (*c.warning != '\0') {
            // An assertion that ends the test, because the next line dereferences the warning.
            ASSERT_TRUE(r.warning);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test and a row may give just the beginning of the message.
            EXPECT_EQ(r.warning->rfind(c.warning, 0), 0u) << *r.warning;
            continue;
        }
        const std::optional<std::string> plain = fieldWarning(Field::fc, c.text);
        EXPECT_EQ(r.warning.has_value(), plain.has_value());
        // A stopping text gets the ordinary field warning plus advice on how to write it. "2 50"
        // and "" do not stop, so their warning must come through unchanged.
        if (plain && c.stops) {
            EXPECT_EQ(*r.warning, *plain + "; tulis angka saja, dengan titik sebagai tanda "
                                           "desimal, misalnya 27.5");
        } else {
            EXPECT_EQ(r.warning, plain);
        }
    }
}

// Ambiguous in either style: the symbol that groups thousands there, followed by groups of
// three digits and no decimal symbol.
TEST(AngkaAmbigu, EitherSymbolThatMayGroupThousands) {
    NumberStyle comma;
    comma.decimalSymbol = ",";
    comma.groupingSymbol = ".";
    const struct {
        const char* text;
        bool commaStyle;
        // These messages carry no field name, and the second reading uses the decimal symbol of
        // the style: 3.000 under a point, 3,000 under a comma.
        const char* reason; // empty: not ambiguous
    } cases[] = {
        {"3,000", false,
         "\"3,000\" ambigu: dapat berarti 3000 atau 3.000; tulis angka yang dimaksud tanpa "
         "pemisah ribuan"},
        {"1,234,567", false,
         "\"1,234,567\" ambigu: dapat berarti 1234567; tulis angka yang dimaksud tanpa pemisah "
         "ribuan"},
        {"3.000", true,
         "\"3.000\" ambigu: dapat berarti 3000 atau 3,000; tulis angka yang dimaksud tanpa "
         "pemisah ribuan"},
        {"3.000", false, ""},
        {"30,5", false, ""},
        {"3,0001", false, ""},
        {"3,000", true, ""},
        {"0,650", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // The style is part of the trace because "3,000" and "3.000" each appear under both styles
        // with opposite results.
        SCOPED_TRACE(std::string(c.text) + (c.commaStyle ? " (koma)" : " (titik)"));
        const std::optional<std::string> r =
            angkaAmbigu(c.text, c.commaStyle ? comma : NumberStyle::reference());
        EXPECT_EQ(r.value_or(""), c.reason);
    }
}

} // namespace
} // namespace kolom
