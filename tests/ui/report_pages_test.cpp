// The printable report, read back as a reader of the PDF would: pages, header,
// page numbers, the first page's tables and every line of "Kolom.out".

#include "engine/capacity.h"
#include "engine/geometri.h"
#include "fixtures.h"
#include "pdf_tools.h"
#include "report/kolom_out.h"
#include "report_lines.h"
#include "temp_folder.h"
#include "ui/report_pages.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <tuple>

namespace kolom {
namespace {

using testing::TempFolder;

// The same style goes into reportPdf and into the expected strings, so both sides round and group
// digits alike; it prints 7828.3 as "7,828.3".
const NumberStyle REF = NumberStyle::reference();
// A fixed date keeps the header text reproducible: the tests look for "22 Desember 2026" whatever
// day they run on.
const QDate DAY(2026, 12, 22);

// pdftotext separates table cells with runs of spaces and line breaks. Squeezing each run to one
// space lets a whole row be matched as one string, so expected strings must themselves be
// single-spaced.
QString collapsed(QString s) {
    return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// Tests fill hasil and write the PDF first, through write() or by hand, and then read it back with
// page(). Google Test builds a new fixture for each test, so no result or file carries over from
// one to the next.
class ReportPdf : public ::testing::Test {
protected:
    // Writes the report of the inputs and returns its page count per pdfinfo.
    int write(const DataKolom& d) {
        // The result stays in the member so that a test can format its expected numbers from the
        // very data that was printed.
        hasil = Hitung(d);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reportPdf(hasil, REF, DAY));
        // Closing flushes the bytes to disk; pdfinfo is a separate process and would otherwise see
        // a truncated file.
        out.close();
        const testing::ToolRun info = testing::pdfInfo(file);
        EXPECT_TRUE(info.started) << "pdfinfo is missing: scripts/setup.sh installs poppler-utils";
        // A4 upright in points: 210 mm / 25.4 * 72 = 595.3 and 297 mm / 25.4 * 72 = 841.9. The
        // width may carry decimals in the tool's output, while the height must read 842.
        EXPECT_TRUE(info.output.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842")))
            << info.output.toStdString();
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.output);
        // Without a "Pages:" line the count is 0, which fails the callers' page assertions instead
        // of stopping here.
        return pages.hasMatch() ? pages.captured(1).toInt() : 0;
    }
    // Pages count from 1. Each call runs the tool again on the file as it is now, so a test that
    // rewrites the file reads the new content.
    QString page(int n) const { return testing::pdfText(file, n).output; }

    TempFolder dir;
    // This initializer uses dir, and members are initialized in the order of their declaration, so
    // dir has to stay above it.
    QString file = QString::fromStdString((dir.path() / "laporan.pdf").string());
    HasilHitung hasil;
};

// Every page and picture caption names the column by its own section.
TEST(ColumnTitle, NamesTheShapeItsBarsAndASpiral) {
    const DataKolom d = testing::workedExample();
    // An L-shaped outline whose extreme points span 600 by 600, which is the size the polygon
    // titles are expected to give.
    const std::vector<Titik2> l = {{0, 0}, {600, 0}, {600, 200}, {200, 200}, {200, 600}, {0, 600}};
    struct Case {
        Section s;
        const char* title;
    };
    // The cases cover each branch of the title: "spiral" is added for spiral ties and nothing for
    // Ikat, and a single bar diameter gives "3 D19", while mixed diameters (25 and 19) fall back
    // to the plain count "2 batang".
    const Case cases[] = {
        {sectionOf(d), "Kolom 400 \u00D7 600 mm, 12 D22"},
        {sectionBulat(600, 60, 25, 12, Sengkang::Spiral), "Kolom bulat D 600 mm, 12 D25, spiral"},
        {sectionBulat(450, 55, 19, 8, Sengkang::Ikat), "Kolom bulat D 450 mm, 8 D19"},
        {sectionPoligon(l, {{60, 60, 19}, {540, 60, 19}, {60, 540, 19}}, Sengkang::Ikat),
         "Kolom poligon 600 \u00D7 600 mm, 3 D19"},
        {sectionPoligon(l, {{60, 60, 25}, {540, 60, 19}}, Sengkang::Ikat),
         "Kolom poligon 600 \u00D7 600 mm, 2 batang"},
    };
    // The input data stays the 400 × 600 example throughout; just the section and the quantities
    // derived from it change. A title built from the inputs would therefore fail every case after
    // the first.
    for (const Case& c : cases) {
        HasilHitung h;
        h.data = d;
        h.section = c.s;
        h.derived = derivedQuantities(c.s, d);
        EXPECT_EQ(columnTitle(h, REF), QString::fromUtf8(c.title));
    }
}

TEST_F(ReportPdf, TheFirstPageHoldsTheInputsAndBothCurveTables) {
    const int pages = write(builtInDefaults());
    // An assertion rather than an expectation, because the page text read below means little if
    // the layout has a different number of pages.
    ASSERT_EQ(pages, 3);
    const QString one = page(1);
    EXPECT_TRUE(one.contains(QString::fromUtf8("Kolom 400 × 600 mm, 12 D22")));
    EXPECT_TRUE(one.contains("22 Desember 2026"));
    EXPECT_TRUE(one.contains("Halaman 1 dari 3"));
    // The inputs by their engineering names, with units.
    for (const char* row :
         {"φ kolom Faktor reduksi kolom (tekan) 0.65", "φ balok Faktor reduksi balok (lentur) 0.8",
          "f′c Kuat tekan beton 30 MPa", "Titik tambahan Titik tambahan per zona 2 titik",
          "Mu Momen luar 300 kN·m", "Aturan Aturan perhitungan lama"})
        EXPECT_TRUE(collapsed(one).contains(QString::fromUtf8(row))) << row;
    // The identifiers used in the code must not reach the reader; the table shows "φ kolom" and
    // "Titik tambahan" instead.
    EXPECT_FALSE(one.contains("phiKolom"));
    EXPECT_FALSE(one.contains("nTambahan"));
    // The point notes in words, never the report file's marks.
    for (const char* note : {"Zona tekan", "Zona tarik", "Tarik penuh"})
        EXPECT_TRUE(one.contains(note)) << note;
    EXPECT_FALSE(one.contains(" -- "));
    EXPECT_FALSE(one.contains("Full tarik"));
    // The header names the rule set; the external load has its ratios and verdict.
    EXPECT_TRUE(one.contains(QString::fromUtf8("12 D22 · Aturan: lama")));
    // The expected ratios are recomputed here for Pu = 2000 and Mu = 300, so these two numbers
    // have to match the external load in the built-in defaults. Both ratios are dereferenced
    // below, which needs a load that has a radial and an axial one.
    const CekBeban external = KurvaRencana(hasil).cek(2000, 300);
    EXPECT_TRUE(collapsed(one).contains(
        QString::fromUtf8("D/C radial %1 · D/C aksial %2 — AMAN")
            .arg(QString::fromStdString(FrmAngka(*external.dcRadial, 0, 4, REF)),
                 QString::fromStdString(FrmAngka(*external.dcAksial, 0, 4, REF)))));
    // The diagram is annotated: its axes have titles and round values.
    EXPECT_TRUE(one.contains("Momen lentur"));
    // The axis labels may come out of the PDF as one descending run or scattered among other text,
    // so either the run or the single label "4,000" is accepted.
    EXPECT_TRUE(collapsed(one).contains("2,000 0 -2,000") || one.contains("4,000"));
    // Both tables, row by row, as the report file renders their numbers.
    for (int i = 0; i < hasil.nTitik; ++i) {
        // Rows are numbered from 1 while the arrays start at 0. Forces and moments have one
        // decimal, and the reduction factor in the second table has two.
        const QString nominal =
            QStringLiteral("%1 %2 %3")
                .arg(QString::number(i + 1),
                     QString::fromStdString(FrmAngka(hasil.Kurva[i].Pn, 0, 1, REF)),
                     QString::fromStdString(FrmAngka(hasil.Kurva[i].Mn, 0, 1, REF)));
        const QString reduced =
            QStringLiteral("%1 %2 %3 %4")
                .arg(QString::number(i + 1),
                     QString::fromStdString(FrmAngka(hasil.KurvaR[i].phiPn, 0, 1, REF)),
                     QString::fromStdString(FrmAngka(hasil.KurvaR[i].phiMn, 0, 1, REF)),
                     QString::fromStdString(FrmAngka(hasil.KurvaR[i].phi, 0, 2, REF)));
        EXPECT_TRUE(collapsed(one).contains(nominal)) << nominal.toStdString();
        EXPECT_TRUE(collapsed(one).contains(reduced)) << reduced.toStdString();
    }
    EXPECT_TRUE(one.contains("Kondisi Balans"));
    EXPECT_TRUE(one.contains("1.9%"));  // the diagram's thumbnail, as text
    EXPECT_TRUE(one.contains("166.7")); // the section's spacing label
    EXPECT_FALSE(one.contains("Regangan-tegangan"));

    // The tables' text has the size it is set in: at least 7 points (a word's box is
    // taller than the font's size).
    const QString boxes =
        testing::runTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", file, "-"}).output;
    // The surrounding > and < make the match cover the full text of a word element, so "Pn0"
    // inside a longer word does not count.
    for (const char* word : {">7,828.3<", ">Pn0<", ">Besaran<"}) {
        const qsizetype at = boxes.indexOf(word);
        ASSERT_GE(at, 0) << word;
        // The match sits just after the attributes of its tag. Searching backwards for "<word"
        // finds where that tag starts, and the slice between the two holds the box of this word
        // and no other.
        const QString line =
            boxes.mid(boxes.lastIndexOf("<word", at), at - boxes.lastIndexOf("<word", at));
        const QRegularExpressionMatch m =
            QRegularExpression("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\"")
                .match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        EXPECT_GE(m.captured(2).toDouble() - m.captured(1).toDouble(), 7.0) << word;
    }
}

TEST_F(ReportPdf, TheFollowingPagesHoldEveryLineOfTheReportFileInOrder) {
    // The largest case is used so that the report file's lines run over many page breaks, where a
    // line could be lost or repeated.
    const int pages = write(testing::largestCase());
    ASSERT_GT(pages, 10);
    // So many points put both curves side by side in one table on page 1.
    const QString one = collapsed(page(1));
    // In the joined table one row number serves both curves: the nominal Pn and Mn come first,
    // then the reduced pair and its factor.
    for (int i = 0; i < hasil.nTitik; ++i) {
        const QString row =
            QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(QString::number(i + 1),
                     QString::fromStdString(FrmAngka(hasil.Kurva[i].Pn, 0, 1, REF)),
                     QString::fromStdString(FrmAngka(hasil.Kurva[i].Mn, 0, 1, REF)),
                     QString::fromStdString(FrmAngka(hasil.KurvaR[i].phiPn, 0, 1, REF)),
                     QString::fromStdString(FrmAngka(hasil.KurvaR[i].phiMn, 0, 1, REF)),
                     QString::fromStdString(FrmAngka(hasil.KurvaR[i].phi, 0, 2, REF)));
        EXPECT_TRUE(one.contains(row)) << row.toStdString();
    }
    // Page 1 is left out because it holds the tables and the diagram; the lines of the report file
    // are looked for from page 2 onward.
    QString rest;
    for (int n = 2; n <= pages; ++n) {
        const QString text = page(n);
        EXPECT_TRUE(text.contains(columnTitle(hasil.data, hasil.derived, REF)));
        EXPECT_TRUE(text.contains("22 Desember 2026"));
        EXPECT_TRUE(text.contains(QStringLiteral("Halaman %1 dari %2").arg(n).arg(pages)));
        rest += text + "\n";
    }
    // Collapsing after the join turns page breaks into single spaces as well. Page headers and
    // numbers remain in between, which does no harm because each line is searched for separately.
    const QString all = collapsed(rest);
    const std::string bytes = renderKolomOut(hasil, REF);
    qsizetype from = 0;
    int lines = 0;
    // The report is a byte string with CRLF line ends; it is decoded as Latin-1 before being
    // compared with the text of the PDF.
    for (const QString& line : QString::fromLatin1(bytes).split("\r\n")) {
        const QString want = collapsed(line);
        // An empty string is found at any position, so blank lines would prove nothing and would
        // inflate the count.
        if (want.isEmpty())
            continue;
        const qsizetype at = all.indexOf(want, from);
        ASSERT_GE(at, 0) << "line missing or out of order: " << want.toStdString();
        // Moving past each match enforces the order, and it makes a line that occurs twice in the
        // report, such as a repeated rule or heading, need two occurrences in the PDF.
        from = at + want.size();
        ++lines;
    }
    // Guards against a loop that passes because the rendered report was nearly empty. Half the
    // expected count leaves room for the blank lines skipped above.
    EXPECT_GT(lines, testing::reportLineCount(MAX_TAMBAHAN, MAX_LAPIS) / 2);
}

// The words of each page with their boxes, in points, as pdftotext -bbox reads them.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

std::vector<std::vector<Word>> wordBoxes(const QString& file) {
    const QString xml = testing::runTool("pdftotext", {"-bbox", file, "-"}).output;
    std::vector<std::vector<Word>> pages;
    // One pattern matches both page starts and words, so the matches arrive in document order and
    // each word belongs to the page opened last. The captured text stays as the XML has it, with
    // entities not decoded.
    static const QRegularExpression item(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (const QRegularExpressionMatch& m : item.globalMatch(xml)) {
        if (m.captured(0) == "<page ") {
            // A page without words still gets its empty list, so index n always stands for page n
            // + 1.
            pages.emplace_back();
            continue;
        }
        // back() on an empty vector is undefined, so a word before any page tag is dropped.
        if (pages.empty())
            continue;
        pages.back().push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                                m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return pages;
}

// Each pair is (Pu, Mu). One curve serves the whole list, and the output keeps the order of the
// input, which lets callers pick a load by its index.
std::vector<CheckedLoad>
checkedLoads(const HasilHitung& hasil,
             const std::vector<std::pair<std::string, std::pair<double, double>>>& list) {
    const KurvaRencana kurva(hasil);
    std::vector<CheckedLoad> out;
    for (const auto& [nama, load] : list)
        out.push_back({nama, kurva.cek(load.first, load.second)});
    return out;
}

// A listed load with a moment about y gets the biaxial page after the load table: its
// drawings and both ratios; a list without one has no such page.
TEST_F(ReportPdf, ALoadWithMuyAddsTheBiaxialPage) {
    hasil = Hitung(builtInDefaults());
    const PermukaanRencana surface(hasil);
    const KurvaRencana kurva(hasil);
    std::vector<CheckedLoad> loads = {{"lurus", kurva.cek(1500, 200)}};
    // The lambda captures by reference, so the second call prints the loads appended in between.
    // Each call overwrites the same file, and page() then reads the latest version.
    auto pageCount = [&] {
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reportPdf(hasil, REF, DAY, loads));
        out.close();
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(testing::pdfInfo(file).output);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    // The baseline already has a load table because of "lurus". The difference of one page is
    // therefore due to the biaxial page and not to the table appearing.
    const int without = pageCount();
    for (const auto& [nama, P, Mx, My] :
         {std::tuple{"sudut", 2100.0, 320.0, -260.0}, std::tuple{"ringan", 800.0, 60.0, 40.0}}) {
        const CekBiaksial c = surface.cek(P, Mx, My);
        loads.push_back({nama, ringkasan(c), c});
    }
    EXPECT_EQ(pageCount(), without + 1);
    // Page 1 is the summary and page 2 the load table, which puts the biaxial page third.
    const QString text = collapsed(page(3));
    EXPECT_TRUE(text.contains("Pemeriksaan biaksial (Pu, Mux, Muy)")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Beban terburuk: sudut"))) << text.toStdString();
    EXPECT_TRUE(text.contains("No Nama Pu (kN) Mux (kN·m) Muy (kN·m) D/C radial D/C momen Status"))
        << text.toStdString();
    // Index 1 because "lurus" is at 0 and has no biaxial check. The biaxial page numbers its own
    // loads, so "sudut" is expected there as row 1 and "ringan" as row 2.
    const CekBiaksial& worst = *loads[1].biaksial;
    EXPECT_TRUE(text.contains("1 sudut 2,100.00 320.00 -260.00 " +
                              QString::fromStdString(FrmAngka(*worst.dcRadial, 0, 4, REF)) + " " +
                              QString::fromStdString(FrmAngka(*worst.dcMomen, 0, 4, REF)) +
                              " TIDAK AMAN"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("2 ringan 800.00")) << text.toStdString();
    EXPECT_FALSE(text.contains("lurus"));
}

TEST_F(ReportPdf, ListedLoadsAreSummedUpNamedInFullOrElidedAndNoTextRunsIntoAnother) {
    DataKolom d = builtInDefaults();
    d.aturan = Aturan::SNI2847_2019;
    // The two factors are taken from the chosen rule set, replacing those of the defaults, so that
    // inputs and rules agree.
    d.phiKolom = faktorReduksiKode(d.aturan).kolom;
    d.phiBalok = faktorReduksiKode(d.aturan).balok;
    hasil = Hitung(d);
    const std::string longName =
        "1.2D+1.0L+1.0E arah x dengan eksentrisitas tak terduga lima persen, lantai dasar";
    // Each entry tests something: a name too long for its cell, a line break in a name, a negative
    // axial load, a negative moment, and a load far above the curve. The last must stay at index
    // 4, which is used below.
    std::vector<std::pair<std::string, std::pair<double, double>>> list = {
        {longName, {2100, 480}},          {"0.9D+1.0E\nkiri", {900, 450}}, {"angkat", {-1200, 90}},
        {"0.9D+1.0E kanan", {600, -700}}, {"di atas batas", {20000, 10}},
    };
    // Together with the five above this makes 135 loads, with Pu from 1010 to 2300, enough to fill
    // several pages of the table.
    for (int i = 1; i <= 130; ++i)
        list.push_back({"Kombinasi " + std::to_string(i), {1000.0 + 10 * i, 100.0 + i}});
    const std::vector<CheckedLoad> loads = checkedLoads(hasil, list);
    int unsafe = 0;
    for (const CheckedLoad& l : loads)
        unsafe += l.check.aman ? 0 : 1;
    // With at least two unsafe loads, naming the worst one is a real choice.
    ASSERT_GE(unsafe, 2);
    {
        // The block ends the life of the file object, which closes and flushes it before the tools
        // read the PDF.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reportPdf(hasil, REF, DAY, loads));
    }
    const std::vector<std::vector<Word>> pages = wordBoxes(file);
    ASSERT_GE(pages.size(), 5u); // page 1, three pages of loads, the report file

    QString all;
    for (std::size_t n = 1; n <= pages.size(); ++n) {
        const QString text = page(static_cast<int>(n));
        EXPECT_TRUE(text.contains(QString::fromUtf8("Aturan: SNI 2847:2019"))) << n;
        all += text + "\n";
    }
    const QString one = collapsed(page(1));
    EXPECT_TRUE(
        one.contains(QStringLiteral("%1 dari %2 beban tidak aman").arg(unsafe).arg(loads.size())))
        << one.toStdString();
    // The load far above the cap is the worst; it has no axial ratio.
    const CekBeban& above = loads[4].check;
    ASSERT_EQ(loads[4].nama, "di atas batas");
    ASSERT_TRUE(above.dcRadial);
    EXPECT_FALSE(above.dcAksial);
    EXPECT_TRUE(one.contains(QString::fromUtf8("Terburuk: “di atas batas”, D/C radial ") +
                             QString::fromStdString(FrmAngka(*above.dcRadial, 0, 4, REF))))
        << one.toStdString();

    // Every load page repeats the table's title and column heads.
    for (int n = 2; n <= 4; ++n) {
        const QString text = collapsed(page(n));
        EXPECT_TRUE(text.contains("Pemeriksaan beban terhadap kurva rencana")) << n;
        EXPECT_TRUE(text.contains(
            QString::fromUtf8("No Nama Pu (kN) Mu (kN·m) D/C radial D/C aksial Status")))
            << n;
    }
    const QString loadsText = collapsed(all);
    // The space after the number matters: without it "Kombinasi 1" would also be found inside
    // "Kombinasi 13".
    for (int i = 1; i <= 130; ++i)
        EXPECT_TRUE(loadsText.contains(QStringLiteral("Kombinasi %1 ").arg(i))) << i;
    EXPECT_TRUE(loadsText.contains("0.9D+1.0E kiri")); // the line break as a space
    EXPECT_FALSE(loadsText.contains(QString::fromStdString(longName)));
    EXPECT_TRUE(loadsText.contains(QString::fromUtf8("1.2D+1.0L+1.0E arah x")))
        << "elided, not dropped";
    EXPECT_TRUE(all.contains(QString::fromUtf8("…")));
    EXPECT_TRUE(loadsText.contains("di luar"));

    // No two words overlap, and every word lies inside the printable area (15 mm margins).
    const double margin = 15 / 25.4 * 72 - 1;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const std::vector<Word>& words = pages[n];
        for (std::size_t i = 0; i < words.size(); ++i) {
            const Word& a = words[i];
            EXPECT_GE(a.xMin, margin) << n + 1 << " " << a.text.toStdString();
            EXPECT_LE(a.xMax, 595.3 - margin) << n + 1 << " " << a.text.toStdString();
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const Word& b = words[j];
                // The extent shared by two boxes; it is negative when they are apart. Spans 100 to
                // 150 and 140 to 180 give 150 - 140 = 10 points.
                const double w = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
                const double h = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
                // Both extents must exceed 0.3 points, so boxes that merely touch, or share a line
                // or a column, are not reported.
                EXPECT_FALSE(w > 0.3 && h > 0.3)
                    << "page " << n + 1 << ": \"" << a.text.toStdString() << "\" over \""
                    << b.text.toStdString() << "\"";
            }
        }
    }
    // On the load pages a name stays inside its cell: left of the cell of Pu, which is as
    // wide as every number cell (22 mm) and ends 1 mm right of its heading.
    for (std::size_t n = 1; n <= 3; ++n) {
        // Zero means the heading has not been found yet. The first "(kN)" on the page is taken,
        // since Pu is the first column that carries that unit.
        double puRight = 0;
        for (const Word& w : pages[n])
            if (w.text == "(kN)" && puRight == 0)
                puRight = w.xMax + 1 / 25.4 * 72;
        ASSERT_GT(puRight, 0) << n + 1;
        // 22 mm is 62.4 points, so the cell's left edge follows from the right edge found above.
        const double puLeft = puRight - 22 / 25.4 * 72;
        for (const Word& w : pages[n]) {
            if (w.text.startsWith("Kombinasi") || w.text == "kiri" || w.text.contains("x") ||
                w.text.contains(QString::fromUtf8("…"))) {
                EXPECT_LE(w.xMax, puLeft + 0.5) << w.text.toStdString();
            }
        }
    }
}

// The load table names the moments it checked: magnified ones Mc beside the input Mu, a
// biaxial load's two moments beside their combination, in kN·m; unsafe rows are shaded.
// Page 1's diagram of a biaxial list names its direction and load in the caption.
TEST_F(ReportPdf, TheLoadTableNamesMagnifiedAndCombinedMomentsAndShadesUnsafeRows) {
    hasil = Hitung(builtInDefaults());
    const PermukaanRencana surface(hasil);
    const KurvaRencana kurva(hasil);
    struct Case {
        const char* what;
        bool biaxial, magnified;
        const char* head;
        const char* row; // the unsafe load's row
    };
    // The numbers hang together: the magnified inputs are 420 / 1.4 = 300 and -150 / 1.5 = -100,
    // and the combined moment is √(420² + 150²) = 445.98. Magnified rows print the inputs next to
    // the checked moment.
    const Case cases[] = {
        {"uniaxial", false, false, "No Nama Pu (kN) Mu (kN·m) D/C radial D/C aksial Status",
         "1 berat 5,200.00 420.00"},
        {"magnified", false, true,
         "No Nama Pu (kN) Mu (kN·m) Mc (kN·m) D/C radial D/C aksial Status",
         "1 berat 5,200.00 300.00 420.00"},
        {"biaxial", true, false,
         "No Nama Pu (kN) Mux (kN·m) Muy (kN·m) |M| (kN·m) D/C radial D/C aksial Status",
         "1 berat 5,200.00 420.00 -150.00 445.98"},
        {"biaxial magnified", true, true,
         "No Nama Pu (kN) Mux (kN·m) Muy (kN·m) |Mc| (kN·m) D/C radial D/C aksial Status",
         "1 berat 5,200.00 300.00 -100.00 445.98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CheckedLoad> loads;
        for (const auto& [nama, P, Mx, My] : {std::tuple{"berat", 5200.0, 420.0, -150.0},
                                              std::tuple{"ringan", 800.0, 60.0, 40.0}}) {
            // Uniaxial cases check Mx and leave My unused; the biaxial branch below replaces this
            // load entirely.
            CheckedLoad l{nama, kurva.cek(P, Mx)};
            if (c.biaxial) {
                const CekBiaksial b = surface.cek(P, Mx, My);
                l = CheckedLoad{nama, ringkasan(b), b};
            }
            if (c.magnified)
                l.masukan = CheckedLoad::Momen{Mx / 1.4, My / 1.5};
            loads.push_back(l);
        }
        // One unsafe and one safe load are needed, otherwise the shading check could not tell a
        // shaded row from a shaded table.
        ASSERT_FALSE(loads[0].check.aman);
        ASSERT_TRUE(loads[1].check.aman);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reportPdf(hasil, REF, DAY, loads));
        out.close();
        const QString text = collapsed(page(2));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.head))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.row))) << text.toStdString();
        EXPECT_FALSE(text.contains("kN-m"));
        EXPECT_FALSE(text.contains(QString::fromUtf8("…"))) << "a heading or cell cut short";
        const QString one = collapsed(page(1));
        // Equality checks both directions: the caption must appear for biaxial lists and must be
        // absent for the others.
        EXPECT_EQ(one.contains(QString::fromUtf8("Meridian pada arah momen")), c.biaxial)
            << one.toStdString();

        // The unsafe row alone has the shade, on the page as a reader renders it.
        const QString png = QString::fromStdString((dir.path() / "halaman").string());
        const testing::ToolRun r = testing::runTool(
            "pdftoppm", {"-f", "2", "-l", "2", "-r", "60", "-png", "-singlefile", file, png});
        ASSERT_TRUE(r.started);
        const QImage image(png + ".png");
        ASSERT_FALSE(image.isNull());
        int shadedRows = 0;
        for (int y = 0; y < image.height(); ++y) {
            bool shaded = false;
            // Masking drops the alpha byte so that just the colour is compared. One exact match is
            // enough to count the pixel row, and the scan of that row then stops.
            for (int x = 0; x < image.width() && !shaded; ++x)
                shaded = (image.pixel(x, y) & 0xFFFFFF) == (qRgb(255, 222, 222) & 0xFFFFFF);
            shadedRows += shaded ? 1 : 0;
        }
        EXPECT_GT(shadedRows, 0);
        // 4.4 / 25.4 * 60 = 10.4 pixels for one row. The limit of 14 allows for that and rules out
        // two rows, which would take about 21.
        EXPECT_LT(shadedRows, 14); // one table row of 4.4 mm at 60 dpi
    }
}

// With slenderness on: the magnification table keeps its title and its column heads on every
// page it runs over, and page 1's legend names the first-order loads and the joins it draws.
TEST_F(ReportPdf, TheMagnificationTableKeepsItsHeaderAndTheLegendItsEntries) {
    hasil = Hitung(builtInDefaults());
    Kelangsingan setelan;
    setelan.aktif = true;
    setelan.lu = 6000;
    LaporanKelangsingan laporan = laporanKelangsingan(setelan, hasil.data);
    const KurvaRencana kurva(hasil);
    std::vector<CheckedLoad> loads;
    for (int i = 0; i < 150; ++i) {
        // Pu runs from 500 to 3480 and M from 100 to 249, so the list goes through a range of
        // magnifications.
        const double Pu = 500 + 20 * i, M = 100 + i;
        const PembesaranSumbu p =
            perbesarSumbu(setelan, hasil.data, Sumbu::X, Pu, M, std::nullopt, setelan.betaDns);
        const std::string nama = "G" + std::to_string(i + 1);
        laporan.beban.push_back({nama, Pu, p});
        // Not every load yields a line to draw; those without one are left out, and the assertion
        // after the loop makes sure that some remain for the legend.
        if (const auto g = garisPembesaran(Pu, p))
            laporan.garis.push_back(*g);
        // The check uses the magnified moment where there is one and falls back to the first-order
        // M otherwise, while masukan keeps M itself for the input column.
        CheckedLoad l{nama, kurva.cek(Pu, p.Mc ? *p.Mc : M)};
        l.masukan = CheckedLoad::Momen{M, 0};
        loads.push_back(l);
    }
    ASSERT_FALSE(laporan.garis.empty());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(reportPdf(hasil, REF, DAY, loads, nullptr, &laporan));
    out.close();
    int continued = 0;
    for (int n = 2; n < 12; ++n) {
        const QString text = collapsed(page(n));
        if (!text.contains(QString::fromUtf8("Kelangsingan kolom: pembesaran momen")))
            continue;
        EXPECT_TRUE(text.contains(
            QString::fromUtf8("No Nama Pu (kN) M2 (kN·m) M1/M2 batas Cm Pc (kN) δ Mc (kN·m)")))
            << text.toStdString();
        if (text.contains("(lanjutan, beban")) {
            ++continued;
            // The back-reference ties the title to the rows: a page headed "lanjutan, beban 41
            // dst." must contain row 41 with the name G41. This works because load names carry
            // their row number.
            EXPECT_TRUE(text.contains(QRegularExpression("lanjutan, beban (\\d+) dst\\.\\) No "
                                                         "Nama .* \\1 G\\1 ")))
                << text.toStdString();
        }
    }
    // Without at least one continued page the check of the repeated title would never have run.
    EXPECT_GE(continued, 1);
    const QString one = collapsed(page(1));
    for (const char* w : {"Beban orde pertama (Pu, Mu)", "Pembesaran momen Mu \u2192 Mc"})
        EXPECT_TRUE(one.contains(QString::fromUtf8(w))) << w << one.toStdString();
}

} // namespace
} // namespace kolom
