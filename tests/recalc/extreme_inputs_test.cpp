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
    std::vector<int> fields; // the fields this row changes
};

std::array<std::string, FIELD_COUNT> defaultTexts() {
    std::array<std::string, FIELD_COUNT> t;
    const DataKolom d = builtInDefaults();
    for (int i = 0; i < FIELD_COUNT; ++i)
        t[static_cast<std::size_t>(i)] = GeneralNumber(field(d, i), NumberStyle::reference());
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
        for (int i = 0; i < FIELD_COUNT; ++i) {
            Row r{std::string(fieldName(i)) + " = " + v, defaultTexts(), {i}};
            r.texts[static_cast<std::size_t>(i)] = v;
            out.push_back(r);
            all.texts[static_cast<std::size_t>(i)] = v;
            all.fields.push_back(i);
        }
        out.push_back(all);
    }
    // Whole sections from 1 mm to 100 m: scaled bars and covers, or the usual bars.
    for (double s : {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0}) {
        for (bool scaledBars : {true, false}) {
            Row r{"section " + text(s) + " mm" + (scaledBars ? ", scaled bars" : ""),
                  defaultTexts(),
                  {0, 1, 2, 3, 4}};
            r.texts[0] = r.texts[1] = text(s);
            r.texts[2] = r.texts[3] = text(s / 8);
            if (scaledBars)
                r.texts[4] = text(s / 20);
            out.push_back(r);
        }
    }
    const double strengths[] = {1e-3, 1e-2, 1, 25, 400, 1e4, 1e6};
    for (double fy : strengths) {
        for (double fc : strengths) {
            Row r{"fy " + text(fy) + ", fc " + text(fc), defaultTexts(), {7, 8}};
            r.texts[7] = text(fy);
            r.texts[8] = text(fc);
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
        EXPECT_LT(seconds, 1.0) << "hang guard";

        if (r.refused()) {
            ++refused;
            EXPECT_FALSE(r.hasil);
            bool named = false;
            // A cover is checked against its side, so a changed side may be named through it.
            std::vector<int> named_fields = row.fields;
            for (int i : row.fields)
                if (i == 0 || i == 1)
                    named_fields.push_back(i + 2);
            for (const std::string& reason : r.refusals)
                for (int i : named_fields)
                    named = named || reason.find(LABEL_START[static_cast<std::size_t>(i)]) !=
                                         std::string::npos;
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
                  reportLineCount(r.hasil->nTambahan, static_cast<int>(d.ny)) +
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
