// Extreme inputs, each typed into the fields as text and recalculated in a
// folder: every row is either refused with one of its fields named, or finishes
// with a report of the layout's line count (plus the lines that fields too wide
// for their columns move to a new line).

#include "recalc/recalculation.h"
#include "report/kolom_out.h"
#include "report_lines.h"
#include "storage/default_file.h"
#include "storage/field_text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace kolom {
namespace {

using testing::TempFolder;

// How the refusals begin for each field, in file order.
constexpr std::string_view LABEL_START[FIELD_COUNT] = {"b (",
                                                       "h (",
                                                       "cx (",
                                                       "cy (",
                                                       "dia. (",
                                                       "nx (",
                                                       "ny (",
                                                       "fy (",
                                                       "fc (",
                                                       "Faktor reduksi kolom",
                                                       "Faktor reduksi balok",
                                                       "Titik tambahan",
                                                       "Pu (",
                                                       "Mu ("};

struct Row {
    std::string what;
    std::array<std::string, FIELD_COUNT> texts;
    std::vector<Field> fields; // the fields this row changes
};

std::array<std::string, FIELD_COUNT> defaultTexts() {
    std::array<std::string, FIELD_COUNT> t;
    const DataKolom d = builtInDefaults();
    for (Field f : ALL_FIELDS)
        t[fieldIndex(f)] = GeneralNumber(field(d, f), NumberStyle::reference());
    return t;
}

std::string text(double v) {
    return GeneralNumber(v, NumberStyle::reference());
}

std::vector<Row> rows() {
    std::vector<Row> out;
    const char* values[] = {"0", "-1", "1e300", "1e-300", "abc", "nan", "1e999"};
    for (const char* v : values) {
        Row all{std::string("every field ") + v, {}, {}};
        for (Field f : ALL_FIELDS) {
            Row r{std::string(fieldName(f)) + " = " + v, defaultTexts(), {f}};
            r.texts[fieldIndex(f)] = v;
            out.push_back(r);
            all.texts[fieldIndex(f)] = v;
            all.fields.push_back(f);
        }
        out.push_back(all);
    }
    // Whole sections from 1 mm to 100 m: scaled bars and covers, or the usual bars.
    for (double s : {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0}) {
        for (bool scaledBars : {true, false}) {
            Row r{"section " + text(s) + " mm" + (scaledBars ? ", scaled bars" : ""),
                  defaultTexts(),
                  {Field::b, Field::h, Field::cx, Field::cy, Field::dia}};
            r.texts[fieldIndex(Field::b)] = r.texts[fieldIndex(Field::h)] = text(s);
            r.texts[fieldIndex(Field::cx)] = r.texts[fieldIndex(Field::cy)] = text(s / 8);
            if (scaledBars)
                r.texts[fieldIndex(Field::dia)] = text(s / 20);
            out.push_back(r);
        }
    }
    const double strengths[] = {1e-3, 1e-2, 1, 25, 400, 1e4, 1e6};
    for (double fy : strengths) {
        for (double fc : strengths) {
            Row r{"fy " + text(fy) + ", fc " + text(fc), defaultTexts(), {Field::fy, Field::fc}};
            r.texts[fieldIndex(Field::fy)] = text(fy);
            r.texts[fieldIndex(Field::fc)] = text(fc);
            out.push_back(r);
        }
    }
    return out;
}

TEST(ExtremeInputs, RefusedWithTheFieldNamedOrReported) {
    int refused = 0, reported = 0;
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.what);
        TempFolder dir;
        const DataKolom d = recordFromFieldTexts(row.texts);
        const auto start = std::chrono::steady_clock::now();
        const Recalculation r =
            recalculate(d, NumberStyle::reference(), dir.path(), WritePolicy::EachFile);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A row takes milliseconds; the bound, far above that even in a sanitizer build on a
        // busy machine, only catches a solver that runs away. Speed lives in the benchmarks.
        EXPECT_LT(seconds, 60.0) << "hang guard";

        // A reduction factor outside (0, 1] or a bar wider than twice its cover is never computed.
        const auto outsideFactor = [](double phi) { return !(phi > 0 && phi <= 1); };
        const bool impossible = outsideFactor(d.phiKolom) || outsideFactor(d.phiBalok) ||
                                d.dia / 2 > d.cx || d.dia / 2 > d.cy;
        if (impossible) {
            EXPECT_TRUE(r.refused());
        }
        if (r.refused()) {
            ++refused;
            EXPECT_FALSE(r.hasil);
            bool named = false;
            // A cover is checked against its side, so a changed side may be named through it.
            std::vector<Field> named_fields = row.fields;
            for (Field f : row.fields) {
                if (f == Field::b)
                    named_fields.push_back(Field::cx);
                if (f == Field::h)
                    named_fields.push_back(Field::cy);
            }
            for (const std::string& reason : r.refusals)
                for (Field f : named_fields)
                    named = named || reason.find(LABEL_START[fieldIndex(f)]) != std::string::npos;
            EXPECT_TRUE(named) << "first reason: " << r.refusals.front();
            EXPECT_FALSE(dir.exists("Kolom.out"));
            EXPECT_FALSE(dir.exists("default.txt"));
            continue;
        }
        ++reported;
        ASSERT_TRUE(r.hasil);
        EXPECT_TRUE(r.writeFailures.empty());
        const std::string report = dir.read("Kolom.out");
        EXPECT_EQ(testing::crlfLineCount(report),
                  testing::reportLineCount(r.hasil->nTambahan, static_cast<int>(d.ny)) +
                      testing::wrappedLayerLines(report));
        EXPECT_EQ(report, renderKolomOut(*r.hasil, NumberStyle::reference()));
        EXPECT_EQ(dir.read("default.txt"), saveData(d));
    }
    // Both outcomes occur; the table is no list of refusals only.
    EXPECT_GT(refused, 0);
    EXPECT_GT(reported, 0);
}

} // namespace
} // namespace kolom
