// The printable report, read back as a reader of the PDF would: pages, header,
// page numbers, the first page's tables and every line of "Kolom.out".

#include "fixtures.h"
#include "pdf_tools.h"
#include "report/kolom_out.h"
#include "report_lines.h"
#include "temp_folder.h"
#include "ui/report_pages.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace kolom {
namespace {

using testing::TempFolder;

const NumberStyle REF = NumberStyle::reference();
const QDate DAY(2026, 12, 22);

QString collapsed(QString s) {
    return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

class ReportPdf : public ::testing::Test {
protected:
    // Writes the report of the inputs and returns its page count per pdfinfo.
    int write(const DataKolom& d) {
        hasil = Hitung(d);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reportPdf(hasil, REF, DAY));
        out.close();
        const testing::ToolRun info = testing::pdfInfo(file);
        EXPECT_TRUE(info.started) << "pdfinfo is missing: scripts/setup.sh installs poppler-utils";
        EXPECT_TRUE(info.output.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842")))
            << info.output.toStdString();
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.output);
        return pages.hasMatch() ? pages.captured(1).toInt() : 0;
    }
    QString page(int n) const { return testing::pdfText(file, n).output; }

    TempFolder dir;
    QString file = QString::fromStdString((dir.path() / "laporan.pdf").string());
    HasilHitung hasil;
};

TEST_F(ReportPdf, TheFirstPageHoldsTheInputsAndBothCurveTables) {
    const int pages = write(builtInDefaults());
    ASSERT_EQ(pages, 3);
    const QString one = page(1);
    EXPECT_TRUE(one.contains(QString::fromUtf8("Kolom 400 × 600 mm, 12 D22")));
    EXPECT_TRUE(one.contains("22 Desember 2026"));
    EXPECT_TRUE(one.contains("Halaman 1 dari 3"));
    for (const char* row :
         {"phiKolom Faktor reduksi kolom 0.65", "fc fc (kuat tekan beton, MPa) 30",
          "Mu Mu (momen luar, kN-m) 300", "aturan Aturan perhitungan lama"})
        EXPECT_TRUE(collapsed(one).contains(row)) << row;
    // Both tables, row by row, as the report file renders their numbers.
    for (int i = 0; i < hasil.nTitik; ++i) {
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
    for (const char* word : {">7,828.3<", ">Pn0<", ">phiKolom<"}) {
        const qsizetype at = boxes.indexOf(word);
        ASSERT_GE(at, 0) << word;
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
    const int pages = write(testing::largestCase());
    ASSERT_GT(pages, 10);
    // So many points put both curves side by side in one table on page 1.
    const QString one = collapsed(page(1));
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
    QString rest;
    for (int n = 2; n <= pages; ++n) {
        const QString text = page(n);
        EXPECT_TRUE(text.contains(columnTitle(hasil.data, hasil.derived, REF)));
        EXPECT_TRUE(text.contains("22 Desember 2026"));
        EXPECT_TRUE(text.contains(QStringLiteral("Halaman %1 dari %2").arg(n).arg(pages)));
        rest += text + "\n";
    }
    const QString all = collapsed(rest);
    const std::string bytes = renderKolomOut(hasil, REF);
    qsizetype from = 0;
    int lines = 0;
    for (const QString& line : QString::fromLatin1(bytes).split("\r\n")) {
        const QString want = collapsed(line);
        if (want.isEmpty())
            continue;
        const qsizetype at = all.indexOf(want, from);
        ASSERT_GE(at, 0) << "line missing or out of order: " << want.toStdString();
        from = at + want.size();
        ++lines;
    }
    EXPECT_GT(lines, testing::reportLineCount(MAX_TAMBAHAN, MAX_LAPIS) / 2);
}

} // namespace
} // namespace kolom
