#include "report/kolom_out.h"

#include "report_lines.h"
#include "temp_folder.h"

#include <cctype>
#include <gtest/gtest.h>

namespace kolom {
namespace {

std::string readFixture(const std::string& name) {
    return testing::readFile(std::string(KOLOM_TEST_DATA) + "/" + name);
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines, std::size_t first, std::size_t last) {
    std::string out;
    for (std::size_t i = first; i <= last && i <= lines.size(); ++i)
        out += lines[i - 1] + "\r\n";
    return out;
}

DataKolom exampleColumn() {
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
    EXPECT_EQ(testing::reportLineCount(0, 4), 24 + 3 * 10 + 10);
}

TEST(KolomOut, HeadingsFollowTheSolvingOrder) {
    DataKolom d = exampleColumn();
    d.nTambahan = 2;
    std::vector<std::string> headings;
    for (const std::string& line : splitLines(renderKolomOut(Hitung(d), NumberStyle::reference())))
        if (line.rfind("Titik Kurva ", 0) == 0 &&
            std::isdigit(static_cast<unsigned char>(line[12])))
            headings.push_back(line);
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
    EXPECT_EQ(lines[21], "  1       60,0     0,00269      400      1\xA0"
                         "134      -454");
    EXPECT_EQ(lines[75], "    1          7\xA0"
                         "394,2           0,0      Pn0");
    EXPECT_EQ(lines[91], "    7         -1\xA0"
                         "088,8           0,0      0,80");
}

} // namespace
} // namespace kolom
