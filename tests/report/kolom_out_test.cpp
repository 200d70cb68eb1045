/*
 * Checks the text report that renderKolomOut makes from the result of Hitung. A test sets up a
 * column, usually by altering exampleColumn, renders it with a number style and cuts the bytes
 * into lines to compare headings, table rows and totals with known text. Line counts are held
 * against testing::reportLineCount, which is given the counts and the rule set but not the report,
 * so a change of layout has to be made in both. Indexes into the split lines start at 0, whereas
 * joinLines and the fixture names count from 1.
 */
#include "report/kolom_out.h"

#include "report_lines.h"
#include "temp_folder.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace kolom {
namespace {

std::string readFixture(const std::string& name) {
    return testing::readFile(std::string(KOLOM_TEST_DATA) + "/" + name);
}

// Cuts at CR LF pairs only, so a lone LF or CR stays inside its line and shows up in a comparison.
// A report ending in CR LF gives no empty last entry, because the loop stops once start reaches
// the end.
std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            // The tail is kept but marked, which makes a missing last line end fail the
            // comparisons below.
            lines.push_back(bytes.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Both ends are counted from 1 and included, so 11 and 38 give 28 lines. A last beyond the end
// stops at the lines there are, and the shorter text then differs from the fixture.
std::string joinLines(const std::vector<std::string>& lines, std::size_t first, std::size_t last) {
    std::string out;
    for (std::size_t i = first; i <= last && i <= lines.size(); ++i)
        out += lines[i - 1] + "\r\n";
    return out;
}

DataKolom exampleColumn() {
    // The fields are filled by position. Four bars each way share the corners, giving 2*4 +
    // 2*(4-2) = 12 bars, the 12-D19 that the report prints.
    DataKolom d{400, 600, 60, 60, 19, 4, 4, 400, 30, 0.65, 0.80, 1, 0, 0};
    return d;
}

TEST(KolomOut, ExampleReportByteForByte) {
    const std::string report = renderKolomOut(Hitung(exampleColumn()), NumberStyle::reference());
    const std::vector<std::string> lines = splitLines(report);
    ASSERT_EQ(lines.size(), 92u);
    EXPECT_EQ(testing::reportLineCount(1, 4), 92);
    EXPECT_EQ(report.substr(report.size() - 2), "\r\n");

    EXPECT_EQ(lines[0], "        Diagram Interaksi================================");
    EXPECT_EQ(lines[1], "       ###   ###            ###     #####    ###     ###");
    EXPECT_EQ(lines[2], "      ###  ###   #####     ###    ###  ###  ##### .####");
    EXPECT_EQ(lines[3], "     ### ###   ###  ###   ###    ###   ### ### #######");
    EXPECT_EQ(lines[4], "    ### ###   ###   ###  ###     ###  ### ###  #' ###");
    EXPECT_EQ(lines[5], "   ###   ###  ###  ###  ########  #####  ###     ###");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], std::string(48, '='));
    EXPECT_EQ(joinLines(lines, 11, 38), readFixture("lines_11_38.txt"));
    EXPECT_EQ(joinLines(lines, 73, 92), readFixture("lines_73_92.txt"));

    EXPECT_EQ(lines[38], std::string(59, '_'));
    EXPECT_EQ(lines[39], "Ada 1 titik tambahan di zona tekan");
    EXPECT_EQ(lines[40], "Titik Kurva 3 (--)");
    EXPECT_EQ(lines[50], std::string(59, '_'));
    EXPECT_EQ(lines[51], "Ada 1 titik tambahan di zona tarik");
    EXPECT_EQ(lines[52], "Titik Kurva 5 (++)");
    EXPECT_EQ(lines[62], "Titik Kurva 6 (Balok Murni)");
}

TEST(KolomOut, LineCountFollowsTheLayoutForEveryShape) {
    struct Case {
        int nTambahan, ny;
    };
    // A point's block takes ny + 6 lines, and each step of nTambahan adds one point to both zones,
    // so the pairs vary the two lengths separately.
    for (const Case c :
         {Case{0, 2}, Case{0, 4}, Case{1, 3}, Case{2, 4}, Case{22, 100}, Case{5, 17}}) {
        DataKolom d = exampleColumn();
        d.nTambahan = c.nTambahan;
        d.ny = c.ny;
        const std::string report = renderKolomOut(Hitung(d), NumberStyle::reference());
        const std::vector<std::string> lines = splitLines(report);
        EXPECT_EQ(static_cast<int>(lines.size()), testing::reportLineCount(c.nTambahan, c.ny))
            << c.nTambahan << " " << c.ny;
        EXPECT_EQ(lines.back().find("<no CR LF>"), std::string::npos);
    }
    // From here, one extra point per zone adds 2 blocks of 10, 2 lines for each of the two
    // announcements with their rules, and 2 rows in each of two tables: 64 + 20 + 4 + 4 = 92, the
    // example's length.
    EXPECT_EQ(testing::reportLineCount(0, 4), 24 + 3 * 10 + 10);
}

TEST(KolomOut, HeadingsFollowTheSolvingOrder) {
    DataKolom d = exampleColumn();
    d.nTambahan = 2;
    std::vector<std::string> headings;
    // Index 12 is the character right after the 12-character prefix; asking for a digit there
    // keeps the numbered headings only. The cast matters because isdigit has no defined result for
    // a negative char.
    for (const std::string& line : splitLines(renderKolomOut(Hitung(d), NumberStyle::reference())))
        if (line.rfind("Titik Kurva ", 0) == 0 &&
            std::isdigit(static_cast<unsigned char>(line[12])))
            headings.push_back(line);
    // The numbers follow the curve, the order follows the solving: the balanced point is number 3
    // + nTambahan, here 5, yet it comes before 3 and 4.
    const std::vector<std::string> expected = {"Titik Kurva 2 (PnMax dan Mn e-min)",
                                               "Titik Kurva 5 (Kondisi Balans)",
                                               "Titik Kurva 3 (--)",
                                               "Titik Kurva 4 (--)",
                                               "Titik Kurva 6 (++)",
                                               "Titik Kurva 7 (++)",
                                               "Titik Kurva 8 (Balok Murni)"};
    EXPECT_EQ(headings, expected);
}

TEST(KolomOut, NoZoneAnnouncementWithoutExtraPoints) {
    DataKolom d = exampleColumn();
    d.nTambahan = 0;
    const std::string report = renderKolomOut(Hitung(d), NumberStyle::reference());
    EXPECT_EQ(report.find("Ada"), std::string::npos);
    EXPECT_NE(report.find("Titik Kurva 3 (Kondisi Balans)"), std::string::npos);
    EXPECT_NE(report.find("Titik Kurva 4 (Balok Murni)"), std::string::npos);
}

TEST(KolomOut, LocaleConventionsReachEveryTable) {
    // A no-break space groups the digits; it is one byte in the file.
    const NumberStyle comma{.decimalSymbol = ",", .groupingSymbol = "\xC2\xA0"};
    const std::string report = renderKolomOut(Hitung(exampleColumn()), comma);
    const std::vector<std::string> lines = splitLines(report);
    ASSERT_EQ(lines.size(), 92u);
    // The literal is split after \xA0 because a hex escape takes every hex digit that follows and
    // would swallow the 134.
    EXPECT_EQ(lines[21], "  1       60,0     0,00269      400      1\xA0"
                         "134      -454");
    EXPECT_EQ(lines[75], "    1          7\xA0"
                         "394,2           0,0      Pn0");
    EXPECT_EQ(lines[91], "    7         -1\xA0"
                         "088,8           0,0      0,80");
}

TEST(KolomOutAturan, CurrentSetIsNamedAndItsPointsAndFactorsAreListed) {
    DataKolom d = exampleColumn();
    d.aturan = Aturan::SNI2847_2019;
    d.phiBalok = 0.90;
    const std::string report = renderKolomOut(Hitung(d), NumberStyle::reference());
    const std::vector<std::string> lines = splitLines(report);
    // Against the example's 92 lines this has the line naming the set, one more block of 10 and
    // one more row in each of two tables: 92 + 1 + 10 + 2 = 105.
    ASSERT_EQ(static_cast<int>(lines.size()), testing::reportLineCount(1, 4, Aturan::SNI2847_2019));
    ASSERT_EQ(lines.size(), 105u);
    // The legacy header with one line naming the set before the point count.
    EXPECT_EQ(lines[14], "Tulangan 12-D19, fy 400 MPa , 4 arah-x dan 4 arah-y");
    EXPECT_EQ(lines[15], "Aturan perhitungan : SNI 2847:2019");
    EXPECT_EQ(lines[16], "");
    EXPECT_EQ(lines[17], "Jumlah titik pada kurva yang ditinjau : 8 ");

    std::vector<std::string> headings;
    for (const std::string& line : lines)
        if (line.rfind("Titik Kurva ", 0) == 0 &&
            std::isdigit(static_cast<unsigned char>(line[12])))
            headings.push_back(line);
    const std::vector<std::string> expected = {"Titik Kurva 2 (PnMax dan Mn e-min)",
                                               "Titik Kurva 4 (Kondisi Balans)",
                                               "Titik Kurva 3 (--)",
                                               "Titik Kurva 6 (++)",
                                               "Titik Kurva 5 (Batas tarik)",
                                               "Titik Kurva 7 (Balok Murni)"};
    EXPECT_EQ(headings, expected);
    // The zone announcement stands before the first "++" even when the new point precedes it.
    EXPECT_EQ(lines[52], "Ada 1 titik tambahan di zona tarik");
    EXPECT_EQ(lines[53], "Titik Kurva 6 (++)");
    // Layer 4 lies at 600 - 60 = 540 mm; its 1,134 mm² at 400 MPa give 453.6 kN, printed as 454.
    EXPECT_EQ(lines[69], "  4      540.0     0.00500      400      1,134       454");

    // The factored rows further down are these times the factor in their last column: for point 5,
    // 1,441.0 * 0.90 = 1,296.9 and 598.4 * 0.90 = 538.6.
    EXPECT_EQ(lines[90], "    5          1,441.0         598.4      Batas tarik");
    EXPECT_EQ(lines[93], "    8         -1,360.9           0.0      Full tarik");
    EXPECT_EQ(lines[99], "    3          2,822.4         371.8      0.65");
    EXPECT_EQ(lines[101], "    5          1,296.9         538.6      0.90");
    EXPECT_EQ(lines[104], "    8         -1,224.8           0.0      0.90");
}

TEST(KolomOutAturan, ABalancedPointInTensionIsReportedWithItsSign) {
    DataKolom d{632, 168, 27, 40, 22, 8, 5, 520, 45, 0.65, 0.8, 0, -2836.404, 0};
    d.aturan = Aturan::SNI2847_2019;
    const std::vector<std::string> lines =
        splitLines(renderKolomOut(Hitung(d), NumberStyle::reference()));
    // The offsets below count from this heading, so the search must succeed before at[1] is read.
    // With 5 layers the steel total lands at offset 9.
    const auto at = std::find(lines.begin(), lines.end(), "Titik Kurva 3 (Kondisi Balans)");
    ASSERT_NE(at, lines.end());
    // The layer forces -646, -44, 103, 249 and 1,581 kN sum to the steel total.
    EXPECT_EQ(at[1], "Regangan-tegangan Lapis Baja Tulangan (c = 68.57 mm)");
    EXPECT_EQ(at[9], "                                       F Baja:     1,243 kN");
    EXPECT_EQ(at[10], "                                       F Beton:   -1,208 kN");
    // The steel total counts tension as positive, the axial load compression: 1,243 - 1,208 leaves
    // about 35 kN of tension, hence -35.6. Times 0.65 it is the -23.1 checked next.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "    3            -35.6         175.7      Kondisi Balans"),
              lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "    3            -23.1         114.2      0.65"),
        lines.end());
}

TEST(KolomOutAturan, LineCountFollowsTheLayoutUnderEverySet) {
    struct Case {
        int nTambahan, ny;
    };
    for (Aturan a : ALL_ATURAN) {
        for (const Case c : {Case{0, 2}, Case{1, 3}, Case{5, 17}, Case{22, 100}}) {
            DataKolom d = exampleColumn();
            d.aturan = a;
            d.nTambahan = c.nTambahan;
            d.ny = c.ny;
            const std::vector<std::string> lines =
                splitLines(renderKolomOut(Hitung(d), NumberStyle::reference()));
            EXPECT_EQ(static_cast<int>(lines.size()),
                      testing::reportLineCount(c.nTambahan, c.ny, a))
                << aturanName(a) << " " << c.nTambahan << " " << c.ny;
            const bool named =
                std::find(lines.begin(), lines.end(),
                          "Aturan perhitungan : " + std::string(aturanName(a))) != lines.end();
            EXPECT_EQ(named, a != Aturan::Lama);
        }
    }
    EXPECT_EQ(testing::reportLineCount(0, 4, Aturan::ACI318_19), 25 + 4 * 10 + 12);
}

} // namespace
} // namespace kolom
