// Sections other than the form's rectangle in the window: the menu "Penampang", the dialogs
// of a circle and a polygon used through their widgets, pasted blocks, and what a
// recalculation does with the chosen section.

#include "engine/cek.h"
#include "main_window_under_test.h"
#include "pdf_tools.h"
#include "recording_surface.h"
#include "storage/default_file.h"
#include "storage/penampang_terpilih.h"
#include "temp_folder.h"
#include "ui/beban_model.h"
#include "ui/biaxial_view.h"
#include "ui/penampang_dialog.h"
#include "ui/rancang_dialog.h"
#include "ui/report_pages.h"
#include "ui/surface_widget.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace kolom {
namespace {

using testing::TempFolder;

// Five lines with none naming the rules, unlike the texts below that end in "SNI2847-2019". A
// window started on these inputs calculates under the legacy rules, which is what lets a test see
// a circle refused.
const std::string workedInputs = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";
const NumberStyle REF = NumberStyle::reference();

// The whole text is selected first, so the first key typed replaces it. The field changes through
// key events, as under a user's hands, and the dialog's own checks run on every change.
void retype(QLineEdit* field, const char* text) {
    field->selectAll();
    // Typing an empty string sends no key at all and would leave the old text standing, so an
    // empty field is reached by deleting the selection.
    if (*text == '\0')
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// Writes a cell as text without opening an editor. The row counts from 0, while the dialogs'
// messages count from 1.
void setCell(QTableWidget* t, int row, int column, const QString& text) {
    // QTableWidget drops an item set outside its rows, so the table grows first. Only as many rows
    // are added as reach this one; their other cells stay without an item.
    if (row >= t->rowCount())
        t->setRowCount(row + 1);
    // The table takes ownership of the new item and deletes the one it replaces.
    t->setItem(row, column, new QTableWidgetItem(text));
}

// ---- pasted blocks ---------------------------------------------------------

TEST(BacaTempelan, ReadsTheBlocksASpreadsheetCopies) {
    // An empty masalah list means the paste must succeed and its rows are compared. Otherwise the
    // messages are checked in number and order, and the rows are left out of the comparison.
    struct Case {
        const char* what;
        const char* text;
        int columns;
        std::vector<std::vector<double>> rows;
        std::vector<const char*> masalah; // each a part of one message, in order
    };
    // The separator settles how a comma is read. With tabs, "600,5" is one cell of 600.5; with
    // neither tabs nor semicolons, "200.5,600" is two cells, 200.5 and 600. A first line without
    // numbers is dropped as a heading, blank lines are skipped, and a line that is refused is
    // named by its place counted from 1.
    const Case cases[] = {
        {"tabs, decimal comma, a heading, CR LF",
         "x\ty\r\n0\t0\r\n600,5\t0\r\n\r\n600\t200\r\n",
         2,
         {{0, 0}, {600.5, 0}, {600, 200}},
         {}},
        {"semicolons with a decimal point",
         "60;60;19\n540.5;60;22\n",
         3,
         {{60, 60, 19}, {540.5, 60, 22}},
         {}},
        {"commas part the cells, so a point is the decimal",
         "0,0\n200.5,600\n",
         2,
         {{0, 0}, {200.5, 600}},
         {}},
        {"empty cells after the last column", "1\t2\t\t\n3\t4\t\n", 2, {{1, 2}, {3, 4}}, {}},
        {"a cell that is no number", "0\t0\n600\tabc\n", 2, {}, {"baris 2, kolom 2: \"abc\""}},
        {"a row short of a cell", "0\t0\t19\n600\t0\n", 3, {}, {"baris 2: 2 sel; harus 3"}},
        {"a heading below the first line is a fault",
         "0\t0\nx\ty\n",
         2,
         {},
         {"baris 2, kolom 1", "baris 2, kolom 2"}},
        {"nothing to paste", "\n\n", 2, {}, {"tidak ada baris"}},
        {"a heading alone", "x;y\n", 2, {}, {"tidak ada baris"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Tempelan t = bacaTempelan(c.text, c.columns);
        // This must stop the test on a mismatch, since the loop below indexes the messages by the
        // expected count.
        ASSERT_EQ(t.masalah.size(), static_cast<qsizetype>(c.masalah.size()))
            << t.masalah.join('|').toStdString();
        for (std::size_t k = 0; k < c.masalah.size(); ++k)
            EXPECT_TRUE(
                t.masalah[static_cast<qsizetype>(k)].contains(QString::fromUtf8(c.masalah[k])))
                << t.masalah[static_cast<qsizetype>(k)].toStdString();
        // What a refused paste leaves in its rows is not fixed here; only a paste without messages
        // has rows to rely on.
        if (c.masalah.empty()) {
            EXPECT_EQ(t.rows, c.rows);
        }
    }
}

// ---- the circle ------------------------------------------------------------

TEST(PenampangBulatDialog, EachValueNotAllowedIsNamedAndKeepsTheDialogOpen) {
    // The field is held as a pointer to the dialog's accessor, so one loop can type into any of
    // the fields, and the same pointer later tells which good value to put back.
    struct Case {
        const char* what;
        QLineEdit* (PenampangBulatDialog::*field)() const;
        const char* text;
        QString masalah;
    };
    // Each case spoils one field of a new dialog, whose other values are D 600, cover 60, dia 22
    // and 8 bars. The limits quoted follow from these: 22/2 = 11 mm and 600/2 = 300 mm. The
    // cover's upper limit is exclusive, so 300 itself is refused. 1e9 is a whole number and is
    // refused all the same, for its size.
    const Case cases[] = {
        {"D not a number", &PenampangBulatDialog::editD, "6oo", "D: \"6oo\" bukan bilangan"},
        {"D empty", &PenampangBulatDialog::editD, "", "D: kosong"},
        {"D zero", &PenampangBulatDialog::editD, "0", "D: harus lebih dari 0 mm"},
        {"dia negative", &PenampangBulatDialog::editDia, "-22", "dia: harus lebih dari 0 mm"},
        {"n not whole", &PenampangBulatDialog::editN, "7.5", "n: harus bilangan bulat dari 3"},
        {"n too few", &PenampangBulatDialog::editN, "2", "n: harus bilangan bulat dari 3"},
        {"n beyond every column", &PenampangBulatDialog::editN, "1e9", "n: harus bilangan bulat"},
        {"cover inside the bar", &PenampangBulatDialog::editSelimut, "10",
         "Selimut: jarak dari muka ke pusat tulangan harus paling sedikit dia/2 = 11 mm dan "
         "kurang dari D/2 = 300 mm"},
        {"cover past the centre", &PenampangBulatDialog::editSelimut, "300", "Selimut:"},
        // 80 bars on a ring of 240 mm radius stand 18.8 mm apart, closer than their 22 mm.
        {"bars overlapping on the ring", &PenampangBulatDialog::editN, "80",
         QString::fromStdString(
             periksaBatang(sectionBulat(600, 60, 22, 80, Sengkang::Ikat)).at(0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, so that no earlier value or message carries over.
        PenampangBulatDialog d(std::nullopt, REF);
        // A child widget counts as visible only while its window is shown, so without this the
        // checks of the message label could not pass.
        d.show();
        // The starting values must be accepted by themselves; otherwise a refusal below could not
        // be put down to the one field that was changed.
        ASSERT_TRUE(d.buttonOk()->isEnabled());
        retype((d.*c.field)(), c.text);
        EXPECT_FALSE(d.buttonOk()->isEnabled());
        EXPECT_FALSE(d.penampang().has_value());
        EXPECT_TRUE(d.labelMasalah()->isVisible());
        EXPECT_TRUE(d.labelMasalah()->text().contains(c.masalah))
            << d.labelMasalah()->text().toStdString();
        // Mended, the dialog gives its section again.
        retype((d.*c.field)(), c.field == &PenampangBulatDialog::editSelimut ? "60"
                               : c.field == &PenampangBulatDialog::editN     ? "8"
                               : c.field == &PenampangBulatDialog::editDia   ? "22"
                                                                             : "600");
        // Restoring the one field is enough: the checks run again on the edit, the section comes
        // back and the message disappears.
        EXPECT_TRUE(d.buttonOk()->isEnabled());
        EXPECT_FALSE(d.labelMasalah()->isVisible());
    }
}

TEST(PenampangBulatDialog, GivesTheTypedCircleAndWarnsOfFewBarsUnderASpiral) {
    PenampangBulatDialog d(std::nullopt, REF);
    d.show();
    retype(d.editD(), "500");
    retype(d.editSelimut(), "55.5");
    retype(d.editDia(), "19");
    retype(d.editN(), "5");
    // Index 1 is the spiral, as the section's sengkang shows below.
    d.comboSengkang()->setCurrentIndex(1);
    const std::optional<Section> s = d.penampang();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->bentuk, Bentuk::Bulat);
    EXPECT_EQ(s->D, 500);
    EXPECT_EQ(s->sengkang, Sengkang::Spiral);
    ASSERT_EQ(s->bars.size(), 5u);
    // The first bar lies on the positive x axis, at the radius less the cover: 500/2 - 55.5 =
    // 194.5 mm from the centre.
    EXPECT_NEAR(s->bars[0].x, 250 - 55.5, 1e-9);
    EXPECT_NEAR(s->bars[0].y, 0, 1e-9);
    EXPECT_EQ(s->bars[0].dia, 19);
    // Five bars are allowed, but too few for a spiral.
    EXPECT_TRUE(d.buttonOk()->isEnabled());
    // A warning has its own label, apart from the refusals, and leaves the OK button enabled. The
    // text must mention 6, the number of bars that five fall short of.
    EXPECT_TRUE(d.labelPeringatan()->isVisible());
    EXPECT_TRUE(d.labelPeringatan()->text().contains("6"));

    // Opened again on its section, the dialog shows it as typed.
    PenampangBulatDialog again(s, REF);
    // The dialog is filled from the section alone, so the cover must come back as exactly 55.5,
    // with no trace of the arithmetic that placed the bars.
    EXPECT_EQ(again.editD()->text(), "500");
    EXPECT_EQ(again.editSelimut()->text(), "55.5");
    EXPECT_EQ(again.editDia()->text(), "19");
    EXPECT_EQ(again.editN()->text(), "5");
    EXPECT_EQ(again.comboSengkang()->currentIndex(), 1);
}

TEST(PenampangBulatDialog, ReadsTheScreensDecimalComma) {
    NumberStyle comma = REF;
    // Both symbols are changed together: with the point now grouping digits, "62,5" has one
    // reading, while "1.000" becomes doubtful.
    comma.decimalSymbol = ",";
    comma.groupingSymbol = ".";
    PenampangBulatDialog d(std::nullopt, comma);
    d.show();
    retype(d.editSelimut(), "62,5");
    ASSERT_TRUE(d.penampang().has_value());
    // The distance of a bar from the centre shows how the comma was read: 600/2 - 62.5 = 237.5 mm,
    // with D left at its starting 600.
    EXPECT_NEAR(std::hypot(d.penampang()->bars[0].x, d.penampang()->bars[0].y), 237.5, 1e-9);
    // "1.000" may be a thousand or one: refused rather than guessed.
    retype(d.editD(), "1.000");
    EXPECT_FALSE(d.buttonOk()->isEnabled());
    EXPECT_TRUE(d.labelMasalah()->text().startsWith("D:"));
}

// ---- the polygon -----------------------------------------------------------

// The tables as numbers, every cell filled.
std::vector<std::vector<double>> numbersOf(const QTableWidget* t) {
    std::vector<std::vector<double>> out;
    for (int r = 0; r < t->rowCount(); ++r) {
        out.emplace_back();
        for (int c = 0; c < t->columnCount(); ++c)
            out.back().push_back(t->item(r, c)->text().toDouble());
    }
    return out;
}

// What the geometry's own checks say of the dialog's tables, as the dialog must show it.
QStringList geometryRefusals(const PenampangPoligonDialog& d) {
    // The tables are read again here and put through the engine's checks directly, so the expected
    // text does not come from the dialog under test.
    std::vector<Titik2> titik;
    for (const auto& r : numbersOf(d.tableTitik()))
        titik.push_back({r[0], r[1]});
    std::vector<BatangDiberikan> batang;
    for (const auto& r : numbersOf(d.tableBatang()))
        batang.push_back({r[0], r[1], r[2]});
    QStringList out;
    for (const std::string& m : periksaPoligon(titik))
        out << QStringLiteral("Titik sudut: ") + QString::fromStdString(m);
    // The bars are checked only once the outline has passed, as their places are judged against
    // it. An outline at fault therefore gives its own messages and none about bars. The tie type
    // is fixed to Ikat here, whatever the dialog has chosen.
    if (out.isEmpty())
        for (const std::string& m : periksaBatang(sectionPoligon(titik, batang, Sengkang::Ikat)))
            out << QStringLiteral("Tulangan: ") + QString::fromStdString(m);
    return out;
}

TEST(PenampangPoligonDialog, RefusesWhatCannotStandNamingTheTableRowAndColumn) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing; each receives a
        // dialog that still holds its starting polygon.
        void (*edit)(PenampangPoligonDialog&);
        // The dialog's own message, or none where the geometry's checks speak; then the
        // number they must name.
        const char* masalah;
        const char* names;
    };
    // Rows and columns in the edits count from 0 and those in the messages from 1: row 2, column 1
    // of the vertices is told as "baris 3, kolom y", and bar row 9 as bar 10.
    const Case cases[] = {
        {"a vertex cell that is no number",
         [](PenampangPoligonDialog& d) { setCell(d.tableTitik(), 2, 1, "2OO"); },
         "Titik baris 3, kolom y: \"2OO\" bukan bilangan", nullptr},
        {"a bar cell left empty",
         [](PenampangPoligonDialog& d) { setCell(d.tableBatang(), 1, 2, ""); },
         "Tulangan baris 2, kolom dia: kosong", nullptr},
        {"no bars", [](PenampangPoligonDialog& d) { d.tableBatang()->setRowCount(0); },
         "Tulangan: paling sedikit satu batang", nullptr},
        {"two vertices", [](PenampangPoligonDialog& d) { d.tableTitik()->setRowCount(2); }, nullptr,
         "3"},
        {"an outline that crosses itself",
         [](PenampangPoligonDialog& d) {
             // Cutting the table to four rows leaves only these corners. The side from (600, 0) to
             // (0, 400) then crosses the first side, from (0, 0) to (600, 600), at (240, 240).
             d.tableTitik()->setRowCount(4);
             const double corners[4][2] = {{0, 0}, {600, 600}, {600, 0}, {0, 400}};
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 2; ++c)
                     setCell(d.tableTitik(), r, c, QString::number(corners[r][c]));
         },
         nullptr, nullptr},
        {"a bar outside the outline",
         [](PenampangPoligonDialog& d) { setCell(d.tableBatang(), 9, 0, "400"); }, nullptr, "10"},
        {"a bar over the face",
         [](PenampangPoligonDialog& d) { setCell(d.tableBatang(), 0, 0, "5"); }, nullptr, "1"},
        {"two bars overlapping",
         [](PenampangPoligonDialog& d) { setCell(d.tableBatang(), 1, 0, "70"); }, nullptr, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PenampangPoligonDialog d(std::nullopt, REF);
        d.show();
        // The starting polygon must stand by itself, so that the refusal that follows is due to
        // the edit alone.
        ASSERT_TRUE(d.buttonOk()->isEnabled()) << d.masalah().join('\n').toStdString();
        c.edit(d);
        EXPECT_FALSE(d.buttonOk()->isEnabled());
        EXPECT_FALSE(d.penampang().has_value());
        EXPECT_TRUE(d.labelMasalah()->isVisible());
        const QString shownText = d.labelMasalah()->text();
        // Cells that hold no number, and a table without bars, are refused in the dialog's own
        // words. These cases stop here, because the geometry checks need numbers to work on.
        if (c.masalah) {
            EXPECT_TRUE(shownText.contains(QString::fromUtf8(c.masalah)))
                << shownText.toStdString();
            continue;
        }
        const QStringList expected = geometryRefusals(d);
        // The engine must refuse the edited tables too; with nothing expected, the comparison
        // below would have no reason to look for.
        ASSERT_FALSE(expected.isEmpty());
        // The full text is compared, so the dialog may neither add, drop nor reorder the engine's
        // messages, and must set one on each line.
        EXPECT_EQ(shownText, expected.join('\n'));
        if (c.names) {
            EXPECT_TRUE(shownText.contains(QString::fromUtf8(c.names))) << shownText.toStdString();
        }
    }
}

TEST(PenampangPoligonDialog, APastedBlockReplacesItsTableAndARefusedOneChangesNothing) {
    PenampangPoligonDialog d(std::nullopt, REF);
    d.show();
    // A T given clockwise from a spreadsheet with a decimal comma.
    ASSERT_TRUE(d.tempelTitik("x\ty\n0\t0\n0\t200\n-300\t200\n-300\t400\n400\t400\n400\t200\n"
                              "200\t200\n200\t0\n"));
    EXPECT_EQ(d.tableTitik()->rowCount(), 8);
    // The commas are decimals, as semicolons part the cells. The table then shows 22,5 as 22.5,
    // because pasted numbers are written in the dialog's own style, here the reference one.
    ASSERT_TRUE(d.tempelBatang("100;60;19\n100;140;19\n-240;340;22,5\n340;340;22,5\n"));
    EXPECT_EQ(d.tableBatang()->item(2, 2)->text(), "22.5");
    const std::optional<Section> s = d.penampang();
    ASSERT_TRUE(s.has_value()) << d.masalah().join('\n').toStdString();
    EXPECT_EQ(s->bentuk, Bentuk::Poligon);
    EXPECT_EQ(s->bars.size(), 4u);
    // The overall width and height come from the extreme corners: 400 - (-300) = 700 and 400 - 0 =
    // 400. The clockwise order of the corners does not matter.
    EXPECT_DOUBLE_EQ(s->b, 700);
    EXPECT_DOUBLE_EQ(s->h, 400);

    // Two cells where a bar needs three. The four bars pasted before must remain, and the message
    // has to say that the table was not changed.
    EXPECT_FALSE(d.tempelBatang("100\t60\n"));
    EXPECT_EQ(d.tableBatang()->rowCount(), 4);
    EXPECT_TRUE(d.labelMasalah()->text().contains("Tempel tulangan, baris 1: 2 sel; harus 3"));
    EXPECT_TRUE(d.labelMasalah()->text().contains("Tabel tulangan tidak diubah."));
    // The tables still hold a section.
    EXPECT_TRUE(d.buttonOk()->isEnabled());
    // A paste that succeeds replaces the whole table, even with a single bar, and clears the
    // complaint of the refused one before it.
    ASSERT_TRUE(d.tempelBatang("100\t60\t19\n"));
    EXPECT_FALSE(d.labelMasalah()->text().contains("Tempel"));
}

// The polygons and rectangles of the folder's section table are offered by name; circles go
// through their own dialog.
TEST(PenampangPoligonDialog, TakesASectionOfThePenampangTableByName) {
    TempFolder dir;
    // One row of each shape: an L, a circle and a rectangle. The titik and batang cells are quoted
    // lists with a semicolon between points and spaces between their numbers.
    const std::string table =
        "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy\n"
        "L1,poligon,,,,,,,,,,,\"0 0; 600 0; 600 200; 200 200; 200 600; 0 600\","
        "\"60 60 22; 540 60 22; 540 140 22; 60 540 22; 140 540 22; 140 140 22\",spiral,30,400\n"
        "B1,bulat,,,500,,,60,19,,,8,,,,30,400\n"
        "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n";
    dir.write("penampang.csv", table);
    PenampangPoligonDialog d(std::nullopt, REF, dir.path());
    d.show();
    // The names cannot be chosen until the table has been read, which happens on request and not
    // when the dialog opens.
    EXPECT_FALSE(d.comboNama()->isEnabled());
    const std::optional<Section> before = d.penampang();
    ASSERT_TRUE(before.has_value());

    ASSERT_TRUE(d.bacaDaftar()) << d.labelMasalah()->text().toStdString();
    EXPECT_TRUE(d.comboNama()->isEnabled());
    QStringList names;
    for (int i = 0; i < d.comboNama()->count(); ++i)
        names << d.comboNama()->itemText(i);
    // The names keep the order of the table, and the circle B1 is left out.
    EXPECT_EQ(names, QStringList({"L1", "K1"}));

    // The same text goes through the storage reader directly, giving the sections that the
    // dialog's must match.
    const HasilPenampang read = bacaPenampang(table);
    ASSERT_TRUE(read.kesalahan.empty());
    for (const char* name : {"L1", "K1"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(d.pakaiNama(QString::fromUtf8(name)));
        // This refers into the reading above, which has to outlive it.
        const Section& want = cariPenampang(read, name)->section;
        const std::optional<Section> got = d.penampang();
        ASSERT_TRUE(got.has_value()) << d.masalah().join('\n').toStdString();
        // The rectangle K1 arrives as a polygon too, since this dialog gives no other shape; its
        // bars, ties and area must still be those of the rectangle.
        EXPECT_EQ(got->bentuk, Bentuk::Poligon);
        EXPECT_EQ(got->sengkang, want.sengkang);
        ASSERT_EQ(got->bars.size(), want.bars.size());
        for (std::size_t k = 0; k < want.bars.size(); ++k) {
            EXPECT_NEAR(got->bars[k].x, want.bars[k].x, 1e-9);
            EXPECT_NEAR(got->bars[k].y, want.bars[k].y, 1e-9);
            EXPECT_EQ(got->bars[k].dia, want.bars[k].dia);
        }
        // The area shows that the outline came over whole: 600 × 200 + 200 × 400 = 200000 mm² for
        // L1 and 400 × 600 = 240000 mm² for K1.
        EXPECT_NEAR(sifatPenampang(*got).Ag, sifatPenampang(want).Ag, 1e-6);
        EXPECT_TRUE(d.labelSumber()->text().contains(QString::fromUtf8(name)));
    }
    // A name that stands in the file but belongs to a circle is refused just like one that is not
    // there.
    EXPECT_FALSE(d.pakaiNama("B1"));
    EXPECT_FALSE(d.pakaiNama("tidak ada"));
}

TEST(PenampangPoligonDialog, ARefusedOrMissingTableIsToldAndChangesNoTable) {
    struct Case {
        const char* what;
        // With no text the file is not written at all, so the dialog meets a folder without a
        // table.
        std::optional<std::string> table;
        const char* masalah; // when the reader's own reasons are not the message
    };
    const Case cases[] = {
        {"no table in the folder", std::nullopt, nullptr},
        {"a bad cell",
         "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy\n"
         "L1,poligon,,,,,,,,,,,\"0 0; 600 0; 600 abc\",\"60 60 22\",,30,400\n",
         nullptr},
        {"circles only",
         "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy\n"
         "B1,bulat,,,500,,,60,19,,,8,,,,30,400\n",
         "penampang.csv: tidak ada penampang poligon atau persegi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        if (c.table)
            dir.write("penampang.csv", *c.table);
        PenampangPoligonDialog d(std::nullopt, REF, dir.path());
        d.show();
        // The dialog has its starting polygon before the table is read, and a failed reading must
        // leave that polygon in place.
        const int rows = d.tableTitik()->rowCount();
        EXPECT_FALSE(d.bacaDaftar());
        EXPECT_FALSE(d.comboNama()->isEnabled());
        EXPECT_EQ(d.tableTitik()->rowCount(), rows);
        const QString shownText = d.labelMasalah()->text();
        if (c.masalah) {
            EXPECT_TRUE(shownText.contains(QString::fromUtf8(c.masalah)))
                << shownText.toStdString();
        } else {
            // The expected reasons are those the storage reader gives for the same path, a missing
            // file included. Each must be shown behind the file's name.
            const HasilPenampang h = bacaFilePenampang((dir.path() / "penampang.csv").string());
            ASSERT_FALSE(h.kesalahan.empty());
            for (const std::string& k : h.kesalahan)
                EXPECT_TRUE(shownText.contains(QString::fromStdString("penampang.csv: " + k)))
                    << shownText.toStdString();
        }
        // The tables still give their section.
        EXPECT_TRUE(d.buttonOk()->isEnabled());
    }
}

// ---- the window ------------------------------------------------------------

// The chosen circle is kept in "penampang.txt" and taken again at the next start; choosing
// the rectangle removes the file. A file the start-up cannot take is left as it is.
TEST(PenampangTerpilihWindow, TheChosenShapeIsKeptBetweenRunsBesideTheFormsFile) {
    TempFolder dir;
    dir.write("default.txt", "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n"
                             "SNI2847-2019\r\n");
    // A spiral and a cover that is not whole, so that the saved text has to carry more than the
    // starting values of the dialog.
    const Section circle = sectionBulat(500, 55.5, 19, 8, Sengkang::Spiral);
    {
        // Each run has its own block, so one window is gone before the next starts on the same
        // folder and only the files pass between them.
        testing::MainWindowUnderTest win(dir.path());
        win.startUp();
        ASSERT_TRUE(win.messages.empty()) << win.messages[0].toStdString();
        EXPECT_FALSE(dir.exists("penampang.txt"));
        win.form()->setPenampang(circle);
        // Choosing the section writes the file at once, without a calculation. Its text depends on
        // the form's record as well as on the section.
        EXPECT_EQ(dir.read("penampang.txt"), teksPenampangTerpilih(circle, win.form()->record()));
    }
    {
        testing::MainWindowUnderTest win(dir.path());
        win.startUp();
        ASSERT_TRUE(win.messages.empty()) << win.messages[0].toStdString();
        ASSERT_TRUE(win.form()->penampang().has_value());
        EXPECT_EQ(win.form()->penampang()->bars.size(), 8u);
        EXPECT_TRUE(win.w->penampangAction(Bentuk::Bulat)->isChecked());
        EXPECT_FALSE(win.form()->textField(Field::b)->isEnabled());
        // The start-up recalculated the circle.
        ASSERT_TRUE(win.form()->lastResult().has_value());
        EXPECT_EQ(win.form()->lastResult()->section.bentuk, Bentuk::Bulat);
        // Going back through the menu is the user's way to drop the circle, and it deletes the
        // file this program wrote.
        win.w->penampangAction(Bentuk::Persegi)->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(dir.exists("penampang.txt"));
    }
    // "segitiga" is not a shape the reader takes, so the start-up has to report the file and fall
    // back to the form's rectangle.
    const std::string refused = "nama,bentuk\r\nterpilih,segitiga\r\n";
    dir.write("penampang.txt", refused);
    {
        testing::MainWindowUnderTest win(dir.path());
        win.startUp();
        ASSERT_EQ(win.messages.size(), 1u);
        EXPECT_TRUE(win.messages[0].contains("\"penampang.txt\" tidak dipakai"))
            << win.messages[0].toStdString();
        EXPECT_FALSE(win.form()->penampang().has_value());
        EXPECT_TRUE(win.form()->textField(Field::b)->isEnabled());
        // Neither saving a new choice nor removing it may touch a file that was refused at the
        // start; without that rule the first call would overwrite it and the second delete it.
        win.form()->setPenampang(circle);
        win.form()->setPenampang(std::nullopt);
    }
    EXPECT_EQ(dir.read("penampang.txt"), refused);
}

// The load list checks a section's loads as kolom-batch does: a T, mirrored about y only,
// bends about x differently either way, and an L bends about both axes under Mux alone, so
// their loads without Muy go to the surface; the rectangle's to its uniaxial boundary.
TEST(PenampangTerpilihWindow, TheLoadListChecksEveryShapeAsTheBatchChecker) {
    // The corners and bars mirror each other about x = 100, for example -200 with 400 and 50 with
    // 150. The flange is at the top only, so there is no such mirror for y.
    const Section T = sectionPoligon(
        {{0, 0}, {200, 0}, {200, 400}, {400, 400}, {400, 550}, {-200, 550}, {-200, 400}, {0, 400}},
        {{50, 50, 19},
         {150, 50, 19},
         {50, 350, 19},
         {150, 350, 19},
         {-150, 450, 19},
         {350, 450, 19},
         {-150, 500, 19},
         {350, 500, 19}},
        Sengkang::Ikat);
    const Section L =
        sectionPoligon({{0, 0}, {600, 0}, {600, 250}, {250, 250}, {250, 600}, {0, 600}},
                       {{50, 50, 22},
                        {300, 50, 22},
                        {550, 50, 22},
                        {550, 200, 22},
                        {200, 200, 22},
                        {50, 300, 22},
                        {200, 550, 22},
                        {50, 550, 22}},
                       Sengkang::Ikat);
    // The expectations on padaKurva below rest on exactly this symmetry, so it is confirmed before
    // any load is checked.
    ASSERT_TRUE(T.simetriY && !T.simetriX);
    for (const Section* s : {&T, &L}) {
        TempFolder dir;
        dir.write("default.txt", "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.9\r\n2\r\n2000,300\r\n"
                                 "SNI2847-2019\r\n");
        dir.write("beban.csv", "nama,Pu,Mu\r\nA,1500,150\r\nB,1500,-150\r\nC,-300,-60\r\n");
        {
            // The first run serves only to save the section. The second then has it from its
            // start, so the list is filled by the start-up's own calculation and no button is
            // pressed.
            testing::MainWindowUnderTest first(dir.path());
            first.startUp();
            first.form()->setPenampang(*s);
        }
        testing::MainWindowUnderTest win(dir.path());
        win.startUp();
        ASSERT_TRUE(win.form()->lastResult().has_value());
        ASSERT_EQ(win.form()->lastResult()->section.bentuk, Bentuk::Poligon);
        // The checker is built on the window's own result, so any difference below comes from how
        // the list checks a load, not from a different analysis.
        const Pemeriksa batch(*win.form()->lastResult(), std::nullopt, false);
        const BebanModel& list = *win.w->loadList();
        ASSERT_EQ(list.rowCount(), 3);
        // The same loads as in beban.csv, in the order of its rows, since the list is compared row
        // by row.
        const double Mu[] = {150, -150, -60}, Pu[] = {1500, 1500, -300};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const HasilCek want = batch.periksa(Load{"", Pu[i], Mu[i], 0});
            // Only the T's positive moment bends it about x alone, as the curve has it.
            EXPECT_EQ(want.padaKurva, s == &T && Mu[i] > 0);
            ASSERT_TRUE(list.check(i).has_value());
            // Compared without a tolerance: the list has to reach the very same value, not merely
            // a close one.
            EXPECT_EQ(list.check(i)->dcRadial, want.cek.dcRadial);
            EXPECT_EQ(list.check(i)->dcAksial, want.cek.dcMomen);
            EXPECT_EQ(list.check(i)->aman, want.cek.aman);
        }
    }
}

// Starts up as it is constructed, so default.txt, beban.csv and any other input must already be in
// the folder.
class Window : public testing::MainWindowUnderTest {
public:
    explicit Window(const TempFolder& dir) : MainWindowUnderTest(dir.path()) { startUp(); }
};

// What the large picture shows, as the calls that drew it.
RecordingSurface shown(const SurfaceWidget& picture) {
    // The widget's recorded calls are replayed onto a surface that keeps them, so a test can count
    // shapes and read their arguments without comparing pixels.
    RecordingSurface probe;
    picture.record().replay(probe);
    return probe;
}

TEST(MenuPenampang, AChosenCircleIsShownAndTheLegacyRulesRefuseIt) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    Window win(dir);
    ASSERT_TRUE(win.messages.empty());
    // Taken after the start-up, so that whatever happens to the file later must come from the
    // chosen section.
    const std::string defaultBefore = dir.read("default.txt");
    QMenu* menu = win.w->menuPenampang();
    EXPECT_EQ(menu->title(), "&Penampang");
    QStringList items;
    for (QAction* a : menu->actions())
        items << a->text();
    EXPECT_EQ(items, QStringList({"&Persegi", QString::fromUtf8("&Bulat…"),
                                  QString::fromUtf8("P&oligon…")}));
    EXPECT_TRUE(win.w->penampangAction(Bentuk::Persegi)->isChecked());

    win.w->penampangAction(Bentuk::Bulat)->trigger();
    QApplication::processEvents();
    // The dialog belongs to the window and does not block: the menu action returns at once, and
    // the test goes on to use the dialog's widgets.
    PenampangBulatDialog* d = win.w->bulatDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    // Until the dialog gives a section the rectangle stays checked.
    EXPECT_TRUE(win.w->penampangAction(Bentuk::Persegi)->isChecked());
    retype(d->editD(), "500");
    QTest::mouseClick(d->buttonOk(), Qt::LeftButton);
    QApplication::processEvents();

    ASSERT_TRUE(win.form()->penampang().has_value());
    EXPECT_EQ(win.form()->penampang()->D, 500);
    EXPECT_TRUE(win.w->penampangAction(Bentuk::Bulat)->isChecked());
    // The section has changed but nothing has been calculated for it yet, so the last result no
    // longer counts as current.
    EXPECT_TRUE(win.form()->isStale());
    // The chosen section brings its own outline and bars, so the fields of the rectangle are
    // locked; the concrete strength still comes from the form and stays open.
    for (Field f : {Field::b, Field::h, Field::cx, Field::cy, Field::dia, Field::nx, Field::ny})
        EXPECT_FALSE(win.form()->textField(f)->isEnabled()) << fieldName(f);
    EXPECT_TRUE(win.form()->textField(Field::fc)->isEnabled());
    // The large picture shows the circle, round, with its eight bars.
    const RecordingSurface p1 = shown(*win.form()->picture1());
    const auto circles = p1.callsOf(SurfaceOp::DrawCircleAt);
    // Eight bars and two circles drawn before them. The first of those is the outline, centred at
    // the origin with radius 500/2 = 250.
    ASSERT_EQ(circles.size(), 10u);
    EXPECT_EQ(circles[0].args, (std::vector<double>{0, 0, 250}));
    EXPECT_FALSE(win.form()->picture2()->isVisible());

    // The window still works under the legacy rules here. The refusal comes when the calculation
    // is asked for, not when the circle is chosen.
    win.press();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("Aturan lama hanya untuk penampang persegi"))
        << win.messages[0].toStdString();
    EXPECT_TRUE(win.form()->isStale());
    // The legacy files stay as they were.
    EXPECT_EQ(dir.read("default.txt"), defaultBefore);

    // Back to the rectangle: the form as it was, recalculated as before.
    win.messages.clear();
    // Dropping the circle brings the rectangle back from fields that were only locked, never
    // overwritten, so the same inputs are saved again.
    win.w->penampangAction(Bentuk::Persegi)->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(win.form()->penampang().has_value());
    for (Field f : {Field::b, Field::h, Field::cx, Field::cy, Field::dia, Field::nx, Field::ny})
        EXPECT_TRUE(win.form()->textField(f)->isEnabled()) << fieldName(f);
    win.press();
    EXPECT_TRUE(win.messages.empty());
    EXPECT_FALSE(win.form()->isStale());
    EXPECT_EQ(dir.read("default.txt"), defaultBefore);
}

TEST(MenuPenampang, AnLUnderTheCurrentRulesIsAnalysedAndEveryPartTakesItsResult) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    // The second load has a moment about y, so the list has to handle bending about both axes and
    // not just read one curve.
    dir.write("beban.csv", "nama,Pu,Mux,Muy\r\nG1,2000,150,0\r\nG2,1500,120,-90\r\n");
    Window win(dir);
    // The rules change before any other shape is chosen, as the legacy ones would refuse to
    // calculate it.
    win.w->aturanAction(Aturan::SNI2847_2019)->trigger();
    QApplication::processEvents();
    win.press();
    ASSERT_TRUE(win.messages.empty());
    // The report of the rectangle, kept to show later that calculating the L does not write over
    // it.
    const std::string reportBefore = dir.read("Kolom.out");

    win.w->penampangAction(Bentuk::Poligon)->trigger();
    QApplication::processEvents();
    PenampangPoligonDialog* d = win.w->poligonDialog();
    ASSERT_NE(d, nullptr);
    // Cancelled, nothing changes.
    d->reject();
    QApplication::processEvents();
    EXPECT_FALSE(win.form()->penampang().has_value());
    EXPECT_TRUE(win.w->penampangAction(Bentuk::Persegi)->isChecked());

    win.w->penampangAction(Bentuk::Poligon)->trigger();
    QApplication::processEvents();
    // The dialog is hidden and not destroyed when it closes, so the same object opens again with
    // its tables as they were.
    ASSERT_EQ(win.w->poligonDialog(), d); // kept, with the coordinates as typed
    // Only the first bar's diameter is changed, a mark by which the calculated section below can
    // be told from the dialog's starting one.
    setCell(d->tableBatang(), 0, 2, "25");
    QTest::mouseClick(d->buttonOk(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(win.form()->penampang().has_value());
    EXPECT_EQ(win.form()->penampang()->bentuk, Bentuk::Poligon);
    EXPECT_TRUE(win.w->penampangAction(Bentuk::Poligon)->isChecked());
    EXPECT_EQ(shown(*win.form()->picture1()).callsOf(SurfaceOp::DrawPolygon).size(), 1u);

    win.press();
    ASSERT_TRUE(win.messages.empty()) << win.messages[0].toStdString();
    EXPECT_FALSE(win.form()->isStale());
    const std::optional<HasilHitung>& h = win.form()->lastResult();
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->section.bentuk, Bentuk::Poligon);
    EXPECT_EQ(h->section.bars.size(), 10u);
    EXPECT_EQ(h->section.bars[0].dia, 25);
    // The thumbnail shows the L over the diagram.
    EXPECT_TRUE(win.form()->picture2()->isVisible());
    // After the calculation the two pictures change roles: the diagram takes the large one, where
    // the polygon was drawn before, and the outline moves to the small one.
    EXPECT_EQ(shown(*win.form()->picture2()).callsOf(SurfaceOp::DrawPolygon).size(), 1u);
    EXPECT_TRUE(shown(*win.form()->picture1()).callsOf(SurfaceOp::DrawPolygon).empty());
    // The listed loads are checked against the L, about both axes.
    const std::vector<Beban> loads = win.w->loadList()->loads();
    ASSERT_EQ(loads.size(), 2u);
    for (int row = 0; row < 2; ++row) {
        const QString radial =
            win.w->loadList()->index(row, BebanModel::ColRadial).data().toString();
        bool number = false;
        // The column shows text, so a load without a ratio would fail to convert; both loads must
        // have been checked to pass.
        radial.toDouble(&number);
        EXPECT_TRUE(number) << row << ": " << radial.toStdString();
    }
    // The report names the L; the legacy files are the rectangle's still.
    const QByteArray pdf = reportPdf(*h, REF, QDate(2026, 12, 22));
    const QString file = QString::fromStdString((dir.path() / "laporan.pdf").string());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    out.close();
    // Its first page describes the L, not the rectangle's fields the L does not read.
    const QString first = testing::pdfText(file, 1).output;
    EXPECT_TRUE(first.contains(QString::fromUtf8("Kolom poligon 600 \u00D7 600 mm, 10 batang")));
    EXPECT_TRUE(first.contains("Diagram Interaksi Kolom Poligon"));
    EXPECT_TRUE(first.contains("Titik sudut poligon"));
    EXPECT_FALSE(first.contains("Beton penutup arah x"));
    EXPECT_FALSE(first.contains("Kolom Persegi"));
    // The inputs are saved as for the rectangle, in the same layout; the legacy report is
    // the rectangle's still.
    EXPECT_EQ(dir.read("default.txt"), saveData(win.form()->record()));
    EXPECT_EQ(win.form()->record().aturan, Aturan::SNI2847_2019);
    EXPECT_EQ(dir.read("Kolom.out"), reportBefore);
    EXPECT_FALSE(win.form()->inputsUnsaved());

    // The biaxial views of the external load, on the L's own surface.
    win.w->openBiaxialView();
    QApplication::processEvents();
    ASSERT_NE(win.w->biaxialView(), nullptr);
    EXPECT_TRUE(win.w->biaxialView()->isVisible());
    EXPECT_TRUE(win.messages.empty());
    win.w->biaxialView()->close();

    // The design search lays bars out on the form's rectangle only.
    win.w->openDesignDialog();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("hanya untuk penampang persegi"));
    // The refusal comes before a dialog is made, so there is none to close afterwards.
    EXPECT_EQ(win.w->designDialog(), nullptr);

    // Slenderness reads the L's own geometry: its loads are magnified about its centroidal
    // axes, with r = √(Ig/Ag), and the dialog's summary is worked for the L.
    win.messages.clear();
    Kelangsingan langsing;
    langsing.aktif = true;
    langsing.lu = 9000;
    // Setting the slenderness does not calculate by itself here; the button is pressed next, and
    // only then are the magnified loads read.
    win.w->setKelangsingan(langsing);
    win.press();
    EXPECT_TRUE(win.messages.empty()) << win.messages[0].toStdString();
    const std::optional<HasilHitung>& hasil = win.form()->lastResult();
    ASSERT_TRUE(hasil);
    // Worked from the calculated section, not the form's fields, which still describe the
    // rectangle.
    const SumbuKolom ax = sumbuKolom(langsing, hasil->section, hasil->data, Sumbu::X);
    for (int row = 0; row < 2; ++row) {
        const std::optional<PembesaranSumbu>& p = win.w->loadList()->pembesaran(row);
        ASSERT_TRUE(p.has_value()) << row;
        EXPECT_TRUE(p->diperbesar) << row;
        // The stiffness of each listed load must equal the engine's own for the L. Values taken
        // from the rectangle's fields would give another one.
        EXPECT_DOUBLE_EQ(p->EI, kekakuanEfektif(langsing, ax, hasil->data.fc, langsing.betaDns))
            << row;
    }
}

// The design search of a chosen circle: rings of bars on its own diameter and cover, drawn as
// rings, and "Pakai" puts the ring into the circle.
TEST(MenuPenampang, TheDesignSearchOfACircleGivesRingsAndPutsTheChosenOneIntoIt) {
    TempFolder dir;
    dir.write("default.txt", "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n"
                             "SNI2847-2019\r\n");
    dir.write("beban.csv", "nama,Pu,Mu\r\nG1,3000,250\r\nG2,1200,300\r\n");
    Window win(dir);
    ASSERT_TRUE(win.messages.empty()) << win.messages[0].toStdString();
    win.form()->setPenampang(sectionBulat(600, 60, 19, 6, Sengkang::Spiral));
    win.w->openDesignDialog();
    RancangDialog* d = win.w->designDialog();
    ASSERT_NE(d, nullptr);
    QElapsedTimer t;
    t.start();
    // The search runs on while the dialog is open, so events are processed in short waits until it
    // ends. After 60 seconds the loop gives up, and the assertion below reports it.
    while (d->sedangMencari() && t.elapsed() < 60000)
        QTest::qWait(5);
    QApplication::processEvents();
    ASSERT_FALSE(d->sedangMencari());
    ASSERT_TRUE(win.messages.empty()) << win.messages[0].toStdString();
    ASSERT_TRUE(d->permintaan().has_value());
    // The request carries the circle's data, which shows that the search was set up for rings and
    // not for the form's rectangle.
    ASSERT_TRUE(d->permintaan()->bulat.has_value());
    EXPECT_EQ(d->permintaan()->bulat->D, 600);
    EXPECT_DOUBLE_EQ(d->permintaan()->bulat->selimut, 60);
    EXPECT_EQ(d->permintaan()->bulat->sengkang, Sengkang::Spiral);
    ASSERT_TRUE(d->hasil().has_value());
    ASSERT_FALSE(d->hasil()->baris.empty()) << d->summary()->text().toStdString();
    // A ring has a single bar count where a rectangle needs two, so one column is headed "n" and
    // the next is hidden.
    EXPECT_EQ(d->table()->horizontalHeaderItem(2)->text(), "n");
    EXPECT_TRUE(d->table()->isColumnHidden(3));
    // The section has a spiral, so no ring of fewer than 6 bars may be offered.
    for (const BarisRancang& r : d->hasil()->baris)
        EXPECT_GE(r.tata.n, 6);

    const BarisRancang& first = d->hasil()->baris.front();
    EXPECT_EQ(d->table()->item(0, 2)->text(), QString::number(first.tata.n));
    // The selected ring is drawn on the circle, each bar at the ring's diameter.
    const RecordingSurface drawn = shown(*d->section());
    const auto circles = drawn.callsOf(SurfaceOp::DrawCircleAt);
    // The ring's bars and two circles before them, so index 2 is the first bar. Its third argument
    // is the radius, half the diameter.
    ASSERT_EQ(circles.size(), static_cast<std::size_t>(first.tata.n) + 2);
    EXPECT_EQ(circles[0].args, (std::vector<double>{0, 0, 300}));
    EXPECT_EQ(circles[2].args[2], first.tata.dia / 2);
    EXPECT_TRUE(d->ratios()->text().contains(QStringLiteral("n = %1").arg(first.tata.n)));

    // The first arrangement listed must be one that carries the loads before it is put into the
    // form.
    ASSERT_TRUE(first.aman);
    QTest::mouseClick(d->buttonPakai(), Qt::LeftButton);
    QApplication::processEvents();
    const std::optional<Section>& s = win.form()->penampang();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->bentuk, Bentuk::Bulat);
    EXPECT_EQ(s->D, 600);
    EXPECT_EQ(s->sengkang, Sengkang::Spiral);
    ASSERT_EQ(s->bars.size(), static_cast<std::size_t>(first.tata.n));
    EXPECT_EQ(s->bars[0].dia, first.tata.dia);
    // The new bars keep the circle's own diameter and cover: 600/2 - 60 = 240 mm from the centre.
    EXPECT_NEAR(std::hypot(s->bars[0].x, s->bars[0].y), 240, 1e-9);
    EXPECT_TRUE(win.form()->isStale());
    // The form's rectangle is untouched.
    EXPECT_EQ(win.form()->textField(Field::nx)->text(), "4");
}

} // namespace
} // namespace kolom
