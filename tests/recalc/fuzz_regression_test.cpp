// Inputs the fuzz targets found, kept as cases of their own (their bytes are in
// fuzz/corpus/ as well).

#include "engine/hitung.h"
#include "engine/refusal.h"
#include "report/kolom_out.h"
#include "report_lines.h"
#include "storage/default_file.h"
#include "storage/field_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace kolom {
namespace {

DataKolom startupRecord(const std::string& bytes) {
    return recordFromFieldTexts(startupFieldTexts(bacaData(bytes)));
}

std::vector<std::string> refusalOf(const DataKolom& d) {
    try {
        Hitung(d);
    } catch (const Refusal& r) {
        return r.reasons();
    }
    return {};
}

// The largest doubles round up beyond the double range at 15 digits; the file
// and the fields must still hold finite numbers.
TEST(FuzzRegression, TheLargestDoublesStayFiniteThroughTheFile) {
    const DataKolom fromFile =
        startupRecord("400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n1.7976931348623157e308,"
                      "-1.797693134862315e308\r\n");
    EXPECT_EQ(fromFile.Pu, 1.79769313486231e308);
    EXPECT_EQ(fromFile.Mu, -1.79769313486231e308);

    DataKolom d = builtInDefaults();
    d.Pu = DBL_MAX;
    d.Mu = -DBL_MAX;
    const std::string saved = saveData(d);
    EXPECT_NE(saved.find("\r\n1.79769313486231E+308,-1.79769313486231E+308\r\n"), std::string::npos)
        << saved;
    const DataKolom back = startupRecord(saved);
    EXPECT_TRUE(std::isfinite(back.Pu) && std::isfinite(back.Mu));
    EXPECT_EQ(startupRecord(saveData(back)), back);
    // Just below the rounding edge nothing changes.
    d.Pu = 1.79769313486231e308;
    EXPECT_EQ(startupRecord(saveData(d)).Pu, 1.79769313486231e308);
}

struct Case {
    const char* what;
    void (*edit)(DataKolom&);
    const char* names; // a refusal names this field; nullptr: the recalculation finishes
};

// Degenerate sections that used to break the report's lines or overflow: each
// finishes with every line accounted for, or is refused with a field named.
TEST(FuzzRegression, DegenerateSectionsFinishOrNameAField) {
    const Case cases[] = {
        {"subnormal fy", [](DataKolom& d) { d.fy = 9.8813129168249309e-324; }, nullptr},
        {"fy below 1 MPa", [](DataKolom& d) { d.fy = 0.5; }, nullptr},
        {"weak steel, strong concrete",
         [](DataKolom& d) {
             d.fy = 1;
             d.fc = 1e6;
         },
         nullptr},
        {"bar of 5 m", [](DataKolom& d) { d.dia = 5000; }, "dia. ("},
        {"bar of 0.1 mm", [](DataKolom& d) { d.dia = 0.1; }, nullptr},
        {"section of 1 km",
         [](DataKolom& d) {
             d.b = 1e6;
             d.h = 1e6;
         },
         nullptr},
        {"largest bars and section",
         [](DataKolom& d) {
             d.dia = 100;
             d.nx = 100;
             d.b = d.h = 100000;
         },
         nullptr},
        {"fc 1e300", [](DataKolom& d) { d.fc = 1e300; }, nullptr},
        {"overflowing section",
         [](DataKolom& d) {
             d.b = d.h = 1e200;
             d.cx = d.cy = 1e199;
         },
         "b ("},
        {"unreachable PnMax", [](DataKolom& d) { d.fy = 100000; }, "fy ("},
        {"huge column factor", [](DataKolom& d) { d.phiKolom = 1e307; }, "Faktor reduksi kolom"},
        {"huge beam factor", [](DataKolom& d) { d.phiBalok = -1e307; }, "Faktor reduksi balok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataKolom d = builtInDefaults();
        c.edit(d);
        const std::vector<std::string> reasons = refusalOf(d);
        if (c.names) {
            ASSERT_FALSE(reasons.empty());
            EXPECT_NE(reasons.front().find(c.names), std::string::npos) << reasons.front();
            continue;
        }
        ASSERT_TRUE(reasons.empty()) << reasons.front();
        const HasilHitung r = Hitung(d);
        const std::string report = renderKolomOut(r, NumberStyle::reference());
        EXPECT_EQ(testing::crlfLineCount(report),
                  testing::reportLineCount(r.nTambahan, 4) + testing::wrappedLayerLines(report));
    }
}

} // namespace
} // namespace kolom
