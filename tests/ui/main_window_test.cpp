// The main window's menu "Aturan": the rule set read at start-up, chosen by the
// user, shown in the status line and carried into both files.

#include "main_window_under_test.h"
#include "storage/default_file.h"
#include "temp_folder.h"
#include "ui/form1.h"
#include "ui/main_window.h"
#include "ui/table_grid.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kolom {
namespace {

using testing::TempFolder;

// A complete record under the legacy rules, which have no sixth line naming a set. The third line
// holds phiKolom and phiBalok, here the legacy code values 0.65 and 0.8; the last holds Pu and Mu,
// both zero. Tests compare the saved file with this text byte for byte, so the CRLF endings and
// the number spelling matter.
const std::string FIVE_LINES = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n0,0\r\n";

// Adds mouse-driven menu choice and short readers to the shared window fixture. Construction does
// not start the form up: each test calls startUp() itself, after it has put the files to be read
// into the folder.
class Window : public testing::MainWindowUnderTest {
public:
    explicit Window(const TempFolder& dir) : MainWindowUnderTest(dir.path()) {}
    // Opens the menu "Aturan" from the menu bar and clicks the item of a rule set.
    void choose(Aturan a) {
        QMenuBar* bar = w->menuBar();
        // A real click on the bar, not a trigger of the action, so that opening the menu is tested
        // too. actionGeometry() gives the rectangle in the bar's own coordinates, which are the
        // ones mouseClick() expects.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(w->menuAturan()->menuAction()).center());
        QApplication::processEvents();
        QMenu* menu = w->menuAturan();
        // In a helper that returns void, a failed ASSERT leaves only this helper. The test goes on
        // and then fails at its own expectations.
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(w->aturanAction(a)).center());
        // Lets whatever the choice has queued run before the caller looks at fields, caption and
        // status.
        QApplication::processEvents();
    }
    QString text(Field f) const { return w->form()->textField(f)->text(); }
    QString caption() const { return w->form()->command1()->text(); }
    // Gives the first checked item in the order of ALL_ATURAN; that no second one is checked is
    // not tested here. With none checked the failure is recorded first, so the Lama returned
    // afterwards cannot let a test that expects Lama pass.
    Aturan checked() const {
        for (Aturan a : ALL_ATURAN)
            if (w->aturanAction(a)->isChecked())
                return a;
        ADD_FAILURE() << "no rule set checked";
        return Aturan::Lama;
    }
};

TEST(MenuAturan, ThreeExclusiveItemsWithTheLegacyRulesByDefault) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    const QList<QAction*> items = win.w->menuAturan()->actions();
    // Fatal, because the next lines index three items.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "&Lama");
    EXPECT_EQ(items[1]->text(), "&SNI 2847:2019");
    EXPECT_EQ(items[2]->text(), "A&CI 318-19");
    for (QAction* a : items)
        EXPECT_TRUE(a->isCheckable());
    EXPECT_EQ(win.checked(), Aturan::Lama);
    EXPECT_EQ(win.w->statusPart(MainWindow::StatusPart::Aturan), "Aturan: lama");
    // The legacy set is stored by leaving its name out, so the saved file must not mention a code.
    EXPECT_EQ(dir.read("default.txt").find("SNI"), std::string::npos);
    EXPECT_TRUE(win.messages.empty());
}

// Follows one window through a whole round: legacy 0.65/0.8, SNI 0.65/0.9, a typed 0.85 that is
// saved, two switches that keep it, and a typed 0.8 that brings the file back to its first bytes.
// The steps build on each other, so their order matters.
TEST(MenuAturan, ChoosingASetFillsTheFactorsMarksStaleAndReachesBothFiles) {
    TempFolder dir;
    dir.write("default.txt", FIVE_LINES);
    Window win(dir);
    win.startUp();
    // Fresh before the choice, so the stale caption further down can come only from the choice.
    ASSERT_EQ(win.caption(), CAPTION_FRESH);

    win.choose(Aturan::SNI2847_2019);
    EXPECT_EQ(win.checked(), Aturan::SNI2847_2019);
    EXPECT_EQ(win.text(Field::phiKolom), "0.65");
    EXPECT_EQ(win.text(Field::phiBalok), "0.9");
    EXPECT_EQ(win.caption(), CAPTION_STALE);
    // The shown numbers are still the legacy rules'.
    EXPECT_EQ(win.w->statusPart(MainWindow::StatusPart::Aturan),
              QString::fromUtf8("Hasil: aturan lama · dipilih: SNI 2847:2019"));
    // Nothing is recalculated or written before the button.
    EXPECT_EQ(dir.read("default.txt"),
              saveData(recordFromFieldTexts(startupFieldTexts(bacaData(FIVE_LINES)))));

    // The user may still change a factor before recalculating.
    QLineEdit* phiBalok = win.w->form()->textField(Field::phiBalok);
    // Selecting everything makes the keys replace the old text; otherwise they would be inserted
    // into it.
    phiBalok->selectAll();
    QTest::keyClicks(phiBalok, "0.85");
    win.press();
    EXPECT_EQ(win.caption(), CAPTION_FRESH);
    // The typed 0.85 is saved, not the set's 0.9, and the sixth line now names the set in its
    // stored spelling, which differs from the one shown to the user.
    EXPECT_EQ(dir.read("default.txt"),
              "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.85\r\n2\r\n0,0\r\nSNI2847-2019\r\n");
    EXPECT_NE(dir.read("Kolom.out").find("Aturan perhitungan : SNI 2847:2019\r\n"),
              std::string::npos);
    // Ten curve rows and the grid's header.
    EXPECT_EQ(win.w->form()->grid()->rows(), 11);
    // The number of curve points depends on the rule set: 10 here, 9 under the legacy rules at the
    // end of this test.
    EXPECT_EQ(win.w->form()->lastResult()->nTitik, 10);

    EXPECT_EQ(win.w->statusPart(MainWindow::StatusPart::Aturan), "Aturan: SNI 2847:2019");

    // The typed 0.85 stays through the switches; the code value 0.65 follows each set.
    win.choose(Aturan::ACI318_19);
    // 0.85 is not SNI's code value 0.9, so the switch takes it for the user's own and leaves it
    // alone.
    EXPECT_EQ(win.text(Field::phiBalok), "0.85");
    win.choose(Aturan::Lama);
    EXPECT_EQ(win.checked(), Aturan::Lama);
    EXPECT_EQ(win.text(Field::phiKolom), "0.65");
    EXPECT_EQ(win.text(Field::phiBalok), "0.85");
    // Typing 0.8 by hand restores the last value that differs from the starting record.
    phiBalok->selectAll();
    QTest::keyClicks(phiBalok, "0.8");
    win.press();
    // Back under the legacy rules the sixth line is gone again, not left behind from the earlier
    // save.
    EXPECT_EQ(dir.read("default.txt"), FIVE_LINES);
    EXPECT_EQ(win.w->form()->lastResult()->nTitik, 9);
    EXPECT_TRUE(win.messages.empty());
}

// One load lies between the two capacities: 0.80·464.8 = 371.8 is less than 400, and 0.90·464.3 =
// 417.9 is more. The verdict can only turn if both the rules and the beam factor follow the
// choice.
TEST(MenuAturan, TheLoadCheckFollowsTheChosenSet) {
    TempFolder dir;
    // Pure bending of 400 kN·m: beyond 0.80·464.8 under the legacy rules, within
    // 0.90·464.3 under SNI 2847:2019, where pure bending is tension-controlled.
    dir.write("default.txt", "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n0,400\r\n");
    Window win(dir);
    win.startUp();
    const QString lama = win.w->statusPart(MainWindow::StatusPart::Beban);
    EXPECT_TRUE(lama.contains("TIDAK AMAN")) << lama.toStdString();
    win.choose(Aturan::SNI2847_2019);
    // The choice alone leaves the shown verdict at the legacy result; the new one comes with the
    // recalculation.
    win.press();
    const QString sni = win.w->statusPart(MainWindow::StatusPart::Beban);
    EXPECT_TRUE(sni.contains("AMAN")) << sni.toStdString();
    // "TIDAK AMAN" contains "AMAN" as well, so the check above would pass for either verdict
    // without this one.
    EXPECT_FALSE(sni.contains("TIDAK")) << sni.toStdString();
}

// Choosing the checked item again is no switch: the factors stay and the result is not marked
// stale.
TEST(MenuAturan, ChoosingTheSetInUseKeepsTheTypedFactors) {
    TempFolder dir;
    dir.write("default.txt", FIVE_LINES);
    Window win(dir);
    win.startUp();
    win.choose(Aturan::Lama);
    EXPECT_EQ(win.text(Field::phiBalok), "0.8");
    EXPECT_EQ(win.caption(), CAPTION_FRESH);
}

TEST(MenuAturan, TheStoredSetIsChosenAtStartUp) {
    TempFolder dir;
    dir.write("default.txt",
              "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.9\r\n2\r\n0,0\r\nACI318-19\r\n");
    Window win(dir);
    win.startUp();
    // The menu, the status line and the form's record must agree on the stored set, since each is
    // read separately.
    EXPECT_EQ(win.checked(), Aturan::ACI318_19);
    EXPECT_EQ(win.w->statusPart(MainWindow::StatusPart::Aturan), "Aturan: ACI 318-19");
    EXPECT_EQ(win.w->form()->record().aturan, Aturan::ACI318_19);
    // The stored factors stand; the set's code values come only with a switch.
    EXPECT_EQ(win.text(Field::phiBalok), "0.9");
    EXPECT_EQ(win.caption(), CAPTION_FRESH);
    EXPECT_NE(dir.read("Kolom.out").find("Aturan perhitungan : ACI 318-19\r\n"), std::string::npos);
    EXPECT_TRUE(win.messages.empty());
}

// A set that cannot be recognised must not fall back silently to the legacy rules and then be
// saved over: that would lose the name the user's file held.
TEST(MenuAturan, AnUnknownStoredSetIsRefusedAndNothingIsWritten) {
    TempFolder dir;
    const std::string stored = FIVE_LINES + "ACI318-14\r\n";
    dir.write("default.txt", stored);
    Window win(dir);
    win.startUp();
    // Fatal, because the next lines read the first message.
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("\"ACI318-14\" tidak dikenal"))
        << win.messages[0].toStdString();
    EXPECT_TRUE(win.messages[0].contains("SNI2847-2019 atau ACI318-19"));
    EXPECT_EQ(dir.read("default.txt"), stored);
    EXPECT_FALSE(dir.exists("Kolom.out"));
    // No calculation has taken place, so the button must not claim a current result, although the
    // fields are filled.
    EXPECT_EQ(win.caption(), CAPTION_STALE);
    EXPECT_EQ(win.checked(), Aturan::Lama);
    // The fourteen values were still put into the fields.
    EXPECT_EQ(win.text(Field::b), "400");
}

// Each factor is judged on its own: one equal to the code value of the set being left follows the
// switch, and another value counts as typed and stays. With "beam typed", 0.65 is the legacy
// column value and follows, while 0.85 differs from the legacy 0.8, so it stays and is named in
// the note.
TEST(MenuAturan, ASwitchReplacesOnlyThePreviousSetsCodeValuesAndNamesTheKeptOnes) {
    struct Case {
        const char* what;
        const char* stored; // the third line of "default.txt", and the sixth
        Aturan to;
        const char* kolom;
        const char* balok;
        const char* note; // empty: none
    };
    // The last row moves between two sets with the same factors, 0.65 and 0.9: no text changes,
    // yet the result must still go stale. The fourth row shows that 0.9 gives way to 0.8 on the
    // way back.
    const Case cases[] = {
        {"code values", "0.65,0.8\r\n2\r\n0,0\r\n", Aturan::SNI2847_2019, "0.65", "0.9", ""},
        {"both typed", "0.7,0.85\r\n2\r\n0,0\r\n", Aturan::SNI2847_2019, "0.7", "0.85",
         "φ ketikan dipertahankan: kolom 0.7, balok 0.85"},
        {"beam typed", "0.65,0.85\r\n2\r\n0,0\r\n", Aturan::ACI318_19, "0.65", "0.85",
         "φ ketikan dipertahankan: balok 0.85"},
        {"back to the legacy rules", "0.65,0.9\r\n2\r\n0,0\r\nSNI2847-2019\r\n", Aturan::Lama,
         "0.65", "0.8", ""},
        {"between the codes", "0.65,0.9\r\n2\r\n0,0\r\nACI318-19\r\n", Aturan::SNI2847_2019, "0.65",
         "0.9", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        // The first two lines are common to all cases; the case supplies the rest, including the
        // sixth line where there is one.
        dir.write("default.txt", std::string("400,600,50,50,22,4,4\r\n400,30\r\n") + c.stored);
        Window win(dir);
        win.startUp();
        win.choose(c.to);
        EXPECT_EQ(win.text(Field::phiKolom), c.kolom);
        EXPECT_EQ(win.text(Field::phiBalok), c.balok);
        EXPECT_EQ(win.caption(), CAPTION_STALE);
        const QString status = win.w->statusPart(MainWindow::StatusPart::Aturan);
        // Without a kept factor the status may not mention φ at all, so a note with an empty list
        // would fail too.
        if (*c.note)
            EXPECT_TRUE(status.endsWith(QString::fromUtf8(c.note))) << status.toStdString();
        else
            EXPECT_FALSE(status.contains(QString::fromUtf8("φ"))) << status.toStdString();
        // The recalculation under the chosen set clears the note.
        win.press();
        EXPECT_EQ(win.w->statusPart(MainWindow::StatusPart::Aturan),
                  QStringLiteral("Aturan: ") + QString::fromUtf8(aturanName(c.to).data()));
    }
}

// The form must write the new factor in the style it reads: with "." as the grouping symbol, a
// "0.9" put into the field would not be the user's spelling of that number.
TEST(MenuAturan, UnderADecimalCommaTheNewFactorsAreWrittenWithIt) {
    NumberStyle comma;
    comma.decimalSymbol = ",";
    comma.groupingSymbol = ".";
    TempFolder dir;
    dir.write("default.txt", "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n");
    // The base fixture is used directly because Window passes on no number style.
    testing::MainWindowUnderTest win(dir.path(), comma);
    win.startUp();
    win.w->aturanAction(Aturan::SNI2847_2019)->trigger();
    QApplication::processEvents();
    const Form1& f = *win.form();
    EXPECT_EQ(f.textField(Field::phiBalok)->text(), "0,9");
    EXPECT_FALSE(f.isFieldMarked(Field::phiBalok));
    // Reading the text back closes the circle: "0,9" on the screen is the number 0.9 in the
    // record.
    EXPECT_EQ(f.record().phiBalok, 0.9);
    win.press();
    EXPECT_EQ(f.command1()->text(), CAPTION_FRESH);
    // The front element is read only when the expectation fails, and then the list is not empty.
    EXPECT_TRUE(win.messages.empty()) << win.messages.front().toStdString();
}

// Closing asks only when the inputs differ from those last calculated. Saving and discarding both
// close the window; only the file tells them apart.
TEST(CloseWindow, TypedInputsNotRecalculatedAreRecalculatedDiscardedOrKeptOpen) {
    struct Case {
        const char* what;
        // An index into the list of answers that the question offers, checked below against its
        // texts.
        int answer; // 0 recalculate and save, 1 discard, 2 cancel
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {"recalculate and save", 0, true, true},
        {"discard", 1, true, false},
        {"cancel", 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.write("default.txt", FIVE_LINES);
        Window win(dir);
        win.startUp();
        // Nothing typed: the window closes without a question.
        ASSERT_TRUE(win.w->close());
        EXPECT_TRUE(win.asked.empty());
        // The first close has hidden the window; it is shown again for the second attempt.
        win.w->show();

        QLineEdit* b = win.w->form()->textField(Field::b);
        b->selectAll();
        QTest::keyClicks(b, "450");
        // The answer has to be queued beforehand, because the question is asked inside close().
        win.answers = {c.answer};
        EXPECT_EQ(win.w->close(), c.closes);
        ASSERT_EQ(win.asked.size(), 1u);
        EXPECT_EQ(win.asked[0].answers, (QStringList{"Hitung ulang dan simpan", "Buang", "Batal"}));
        // Names "Batal", the third answer, as the one that stands for cancelling.
        EXPECT_EQ(win.asked[0].cancel, 2);
        EXPECT_TRUE(win.asked[0].text.contains("default.txt"));
        // The width b is the first value of the file, so four characters with the comma are enough
        // to tell 450 from 400.
        EXPECT_EQ(dir.read("default.txt").substr(0, 4), c.saved ? "450," : "400,");
        EXPECT_TRUE(win.messages.empty());
    }
}

// Choosing to save is not enough to close: with fc = 0 the recalculation is refused, and closing
// then would lose the typed input without a word.
TEST(CloseWindow, ARefusedRecalculationKeepsTheWindowOpen) {
    TempFolder dir;
    dir.write("default.txt", FIVE_LINES);
    Window win(dir);
    win.startUp();
    QLineEdit* fc = win.w->form()->textField(Field::fc);
    fc->selectAll();
    QTest::keyClicks(fc, "0");
    win.answers = {0};
    EXPECT_FALSE(win.w->close());
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("fc"));
    EXPECT_EQ(dir.read("default.txt"), FIVE_LINES);
    // Typing the old value back leaves nothing to ask about.
    fc->selectAll();
    QTest::keyClicks(fc, "30");
    EXPECT_TRUE(win.w->close());
    // Still the one question of the first attempt: the second close asked nothing.
    EXPECT_EQ(win.asked.size(), 1u);
}

TEST(MenuHitung, F5AndCtrlReturnRecalculateAsTheButtonDoesAndTabKeepsItsOrder) {
    TempFolder dir;
    dir.write("default.txt", FIVE_LINES);
    Window win(dir);
    win.startUp();
    ASSERT_EQ(win.caption(), QString::fromUtf8(CAPTION_FRESH));
    QAction* hitung = win.w->recalcAction();
    ASSERT_NE(hitung, nullptr);
    EXPECT_EQ(win.w->menuHitung()->title(), "&Hitung");
    EXPECT_TRUE(win.w->menuHitung()->actions().contains(hitung));
    EXPECT_EQ(hitung->shortcuts().value(0), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(hitung->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Return)));
    win.w->activateWindow();
    // Shortcuts and keyboard focus work only in the active window, so it is made active
    // explicitly.
    QApplication::setActiveWindow(win.w.get());

    int clicks = 0;
    // Counts the button's own signal, to show that the shortcuts go through the button and not
    // past it.
    QObject::connect(win.form()->command1(), &QPushButton::clicked, [&] { ++clicks; });
    struct Case {
        Field field;
        const char* text;
        QKeyCombination key;
    };
    // Return and the Enter key of the number pad are different keys in Qt, so each is pressed once
    // with Ctrl.
    const Case cases[] = {
        {Field::fc, "35", QKeyCombination(Qt::Key_F5)},
        {Field::b, "450", QKeyCombination(Qt::ControlModifier, Qt::Key_Return)},
        {Field::Mu, "250", QKeyCombination(Qt::ControlModifier, Qt::Key_Enter)},
    };
    for (const Case& c : cases) {
        QLineEdit* e = win.form()->textField(c.field);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, c.text);
        // Stale before the key is pressed, so that the fresh caption afterwards is the shortcut's
        // doing.
        ASSERT_EQ(win.caption(), QString::fromUtf8(CAPTION_STALE));
        QTest::keyClick(e, c.key.key(), c.key.keyboardModifiers());
        QApplication::processEvents();
        EXPECT_EQ(win.caption(), QString::fromUtf8(CAPTION_FRESH)) << c.text;
        // Mu is 0 in the stored record until the last case types 250, so this shows that the
        // shortcut calculates with the text just typed in the field that still has the focus.
        EXPECT_EQ(win.w->form()->lastResult()->data.Mu, c.field == Field::Mu ? 250 : 0);
    }
    EXPECT_EQ(clicks, 3); // each through the button's own click
    hitung->trigger();
    EXPECT_EQ(clicks, 4);

    // Tab walks the form's fields in the order it always had, menus or not.
    win.form()->textField(Field::b)->setFocus();
    // The starting field counts as visited, so six presses of Tab give the seven names below. Each
    // press goes to the widget that has the focus at that moment.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, QStringList({"Text1", "Text2", "Text10", "Text11", "Picture1", "Picture2",
                                    "Text12"}));
}

TEST(StatusLine, ALongLineIsElidedWithItsWholeTextInTheTooltip) {
    TempFolder dir;
    dir.write("default.txt", FIVE_LINES);
    Window win(dir);
    win.startUp();
    // Far wider than the window, with a marker at the very end that shows whether a text is whole
    // or cut.
    const QString longText = QStringLiteral("Peringatan panjang ").repeated(30) + "AKHIR";
    win.w->setStatusPart(MainWindow::StatusPart::Peringatan, longText);
    QApplication::processEvents();
    const QString shown = win.w->shownStatusText();
    EXPECT_TRUE(win.w->statusText().endsWith("AKHIR"));
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("…"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains("AKHIR"));
    const QLabel* line = win.w->findChild<QLabel*>("statusLine");
    ASSERT_NE(line, nullptr);
    // Measured in pixels with the label's own font, against the width left inside its margins.
    EXPECT_LE(line->fontMetrics().horizontalAdvance(shown), line->contentsRect().width());
    EXPECT_TRUE(line->toolTip().contains("AKHIR"));
    // The window keeps its width: the line fits the window, not the window the line.
    EXPECT_EQ(win.w->width(), win.form()->width());

    // An empty text takes the part out of the line; what remains fits, so the shown and the whole
    // text are the same again.
    win.w->setStatusPart(MainWindow::StatusPart::Peringatan, QString());
    QApplication::processEvents();
    EXPECT_EQ(win.w->shownStatusText(), win.w->statusText());
    EXPECT_FALSE(win.w->shownStatusText().contains(QString::fromUtf8("…")));
}

// The mark depends on the values, not on the spelling or on the button: "4.0" equals the stored 4
// and marks nothing, while b = 0 marks the ratios although the button stays as it was.
TEST(StatusLine, TheRatiosAreMarkedOldAtTheFirstChangeOfAnInput) {
    struct Case {
        const char* what;
        Field field;
        const char* text;
        bool old;          // the typed value differs from that of the ratios
        bool recalculates; // else the recalculation is refused and the ratios stay old
    };
    const Case cases[] = {
        {"a value that marks the button", Field::fc, "35", true, true},
        {"a value that leaves the button as it was", Field::b, "0", true, false},
        {"the external load itself", Field::Pu, "2500", true, true},
        {"the same value typed otherwise", Field::nx, "4.0", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.write("default.txt", "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n");
        // The list gives the status line its second ratio, "Terburuk", so both ratios can be
        // checked for the mark.
        dir.write("beban.csv", "nama,Pu,Mu\r\nB1,1500,200\r\n");
        Window win(dir);
        win.startUp();
        const QString fresh = win.w->statusText();
        ASSERT_TRUE(fresh.contains("Beban luar: D/C radial")) << fresh.toStdString();
        EXPECT_FALSE(fresh.contains(STATUS_OLD));

        QLineEdit* e = win.w->form()->textField(c.field);
        e->selectAll();
        QTest::keyClicks(e, c.text);
        const QString typed = win.w->statusText();
        // The mark must stand directly before the ratio, so one placed elsewhere in the line does
        // not count.
        EXPECT_EQ(typed.contains(QString::fromUtf8(STATUS_OLD) + "Beban luar: D/C radial"), c.old)
            << typed.toStdString();
        EXPECT_EQ(typed.contains(QString::fromUtf8(STATUS_OLD) + "Terburuk"), c.old)
            << typed.toStdString();

        win.press();
        // After b = 0 the recalculation is refused and the old ratios keep their mark; in the
        // other cases no mark may be left anywhere in the line.
        EXPECT_EQ(win.w->statusText().contains(STATUS_OLD), !c.recalculates)
            << win.w->statusText().toStdString();
    }
}

// A mere click into a field makes the button stale but changes no input, so the ratios still
// belong to the values shown. The two marks are separate and must not be derived from each other.
TEST(StatusLine, TheNotationDrawingLeavesTheRatiosCurrent) {
    TempFolder dir;
    dir.write("default.txt", "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n");
    Window win(dir);
    win.startUp();
    QTest::mouseClick(win.w->form()->textField(Field::b), Qt::LeftButton);
    EXPECT_EQ(win.caption(), CAPTION_STALE);
    EXPECT_FALSE(win.w->statusText().contains(STATUS_OLD)) << win.w->statusText().toStdString();
}

// Here nothing is typed: the ratios were worked out under the legacy rules, and the choice of
// another set alone makes them old until the next recalculation.
TEST(StatusLine, AnotherRuleSetMarksTheRatiosOld) {
    TempFolder dir;
    dir.write("default.txt", "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n");
    Window win(dir);
    win.startUp();
    win.choose(Aturan::SNI2847_2019);
    EXPECT_TRUE(win.w->statusText().contains(QString::fromUtf8(STATUS_OLD) + "Beban luar"));
    win.press();
    EXPECT_FALSE(win.w->statusText().contains(STATUS_OLD));
}

} // namespace
} // namespace kolom
