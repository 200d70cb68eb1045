// The window's document: every edit is a command on its one stack, an undo or redo puts the
// inputs, the list and the files back exactly, and the views show the document's results.

#include "engine/geometri.h"
#include "main_window_under_test.h"
#include "temp_folder.h"
#include "ui/beban_model.h"
#include "ui/dokumen.h"
#include "ui/form1.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kolom {
namespace {

using testing::TempFolder;

// The inputs most tests start from. Tests rely on single values in it, such as fc = 30, which must
// come back after an undo.
const std::string FIVE_LINES = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n1500,200\r\n";
// Three loads without a Muy column, so the list starts out uniaxial; G2's negative moment takes
// part in the checks too.
const std::string LOADS = "nama,Pu,Mu\r\nG1,1000,100\r\nG2,600,-470\r\nG3,4000,300\r\n";

// The main window on a temporary folder, with helpers that act as the user does and a snapshot of
// everything an undo must restore. It keeps only a reference to the folder, so the TempFolder has
// to be declared before the Window and outlive it.
class Window : public testing::MainWindowUnderTest {
public:
    // Both files are written before startUp(), which reads them. Tests can pass other inputs or
    // another number style, but each starts with the same list of loads.
    explicit Window(const TempFolder& dir, NumberStyle style = NumberStyle::reference(),
                    const std::string& inputs = FIVE_LINES)
        : MainWindowUnderTest(dir.path(), std::move(style)), dir_(dir) {
        dir.write("default.txt", inputs);
        dir.write("beban.csv", LOADS);
        startUp();
    }
    Dokumen& doc() const { return *w->dokumen(); }
    QUndoStack& stack() const { return *doc().undoStack(); }
    BebanModel& list() const { return *w->loadList(); }
    QLineEdit* field(Field f) const { return form()->textField(f); }
    // Types a new text into a field as the user does, and leaves it with Enter.
    void type(Field f, const QString& text) {
        QLineEdit* e = field(f);
        e->setFocus();
        // Selecting the whole text first makes the typed characters replace it; without this they
        // would be added to the old value. Return then commits the edit, and it is the commit that
        // puts a command on the stack.
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Goes through the window's action, the same one the menu offers, and then runs the pending
    // events so that a snapshot taken next sees every view updated.
    void undo() {
        w->undoAction()->trigger();
        QApplication::processEvents();
    }
    void redo() {
        w->redoAction()->trigger();
        QApplication::processEvents();
    }

    // What the user sees and the folder holds.
    struct State {
        std::vector<QString> texts;
        std::vector<QString> rows; // every cell of the list as shown
        QString status;
        std::string defaultTxt;
        std::string kolomOut;
        std::string bebanCsv;
        bool operator==(const State&) const = default;
    };
    State state() const {
        State s;
        // The texts follow the order of ALL_FIELDS, which is what lets a test pick one out again
        // by fieldIndex.
        for (Field f : ALL_FIELDS)
            s.texts.push_back(field(f)->text());
        for (int r = 0; r < list().rowCount(); ++r)
            for (int c = 0; c < BebanModel::ColumnCount; ++c)
                s.rows.push_back(list().data(list().index(r, c)).toString());
        s.status = w->statusText();
        s.defaultTxt = dir_.read("default.txt");
        s.kolomOut = dir_.read("Kolom.out");
        s.bebanCsv = dir_.read("beban.csv");
        return s;
    }

private:
    const TempFolder& dir_;
};

TEST(Dokumen, TheStartUpLeavesNothingToUndoAndTheViewsShowTheDocumentsResults) {
    TempFolder dir;
    Window win(dir);
    // Reading the files at start-up fills the same fields and list that edits change, yet it must
    // not count as an edit.
    EXPECT_EQ(win.stack().count(), 0);
    EXPECT_FALSE(win.w->undoAction()->isEnabled());
    ASSERT_TRUE(win.doc().hasil());
    // The addresses are compared, not the values: the form shows the document's own result and
    // keeps no copy that could fall behind after an undo.
    EXPECT_EQ(&win.form()->lastResult(), &win.doc().hasil());
    EXPECT_EQ(win.doc().folder(), dir.path());
    // Every row's ratios are those of the document's design boundary.
    const auto kurva = win.doc().kurva();
    for (int r = 0; r < win.list().rowCount(); ++r) {
        const CekBeban c = kurva->cek(win.list().check(r)->Pu, win.list().check(r)->Mu);
        EXPECT_EQ(win.list().check(r)->dcRadial, c.dcRadial) << r;
    }
    // The external load of the inputs is checked against the same boundary, and its ratio, with
    // two decimals, must appear in the status line.
    const CekBeban own = kurva->cek(win.doc().hasil()->data.Pu, win.doc().hasil()->data.Mu);
    EXPECT_TRUE(win.w->statusPart(MainWindow::StatusPart::Beban)
                    .contains(win.list().number(*own.dcRadial, 2)));
}

// A field's edit, recalculated, undone and recalculated again gives the files of before; redone
// and recalculated, those of the edit.
// A long session keeps the last edits, so that what it holds stays bounded; the latest of
// them still undo in order.
TEST(Dokumen, KeepsTheLastEditsOnly) {
    Dokumen doc;
    int value = 0;
    // Each command takes the value from i - 1 to i, and recording it also carries it out. Fifty
    // more than the limit are recorded, so the oldest fifty drop off the stack.
    for (int i = 1; i <= Dokumen::UNDO_LIMIT + 50; ++i)
        doc.catat(perintahNilai(QStringLiteral("ubah"), i - 1, i, [&](int v) { value = v; }));
    EXPECT_EQ(value, Dokumen::UNDO_LIMIT + 50);
    EXPECT_EQ(doc.undoStack()->count(), Dokumen::UNDO_LIMIT);
    doc.undoStack()->undo();
    EXPECT_EQ(value, Dokumen::UNDO_LIMIT + 49);
    while (doc.undoStack()->canUndo())
        doc.undoStack()->undo();
    // The oldest command still held is the one from 50 to 51, so undoing everything stops at 50
    // and never gets back to 0.
    EXPECT_EQ(value, 50);
}

TEST(Dokumen, AFieldsEditUndoneAndRedoneRecalculatesToTheSameFiles) {
    // A field, the text typed into it and the caption the undo entry must then show. The cases
    // take fields from different lines of default.txt.
    struct Case {
        Field field;
        QString text;
        QString undoText;
    };
    const Case cases[] = {
        {Field::fc, "35", "&Urungkan ubah fc"},
        {Field::b, "450", "&Urungkan ubah b"},
        {Field::nx, "5", "&Urungkan ubah nx"},
        {Field::Pu, "2500", "&Urungkan ubah Pu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fieldName(c.field).data());
        TempFolder dir;
        Window win(dir);
        const Window::State before = win.state();
        // The record is kept beside the snapshot because the texts alone do not show which numbers
        // the form has read from them.
        const DataKolom record = win.form()->record();
        win.type(c.field, c.text);
        EXPECT_EQ(win.stack().count(), 1);
        EXPECT_EQ(win.w->undoAction()->text(), c.undoText);
        win.press();
        const Window::State after = win.state();
        ASSERT_NE(after, before);

        win.undo();
        EXPECT_EQ(win.field(c.field)->text(), before.texts[fieldIndex(c.field)]);
        EXPECT_EQ(win.form()->record(), record);
        // An undo restores the inputs but does not recalculate: the button shows the stale
        // caption, and the files follow only after press(). Hence each undo and redo here is
        // followed by a press before the snapshots are compared.
        EXPECT_EQ(win.form()->command1()->text(), CAPTION_STALE);
        win.press();
        EXPECT_EQ(win.state(), before);

        win.redo();
        win.press();
        EXPECT_EQ(win.state(), after);
        EXPECT_TRUE(win.messages.empty());
    }
}

// A text of default.txt read only in part ("400abc") is taken as the file is read, with a
// warning, while the same text typed stops the recalculation; an undone edit gives the field
// back the file's reading.
TEST(Dokumen, AnUndoneEditReadsTheStartUpsTextAsTheFileDoes) {
    TempFolder dir;
    Window win(dir, NumberStyle::reference(),
               "400,600,50,50,22,4,4\r\n400abc,30\r\n0.65,0.8\r\n2\r\n1500,200\r\n");
    ASSERT_EQ(win.field(Field::fy)->text(), "400abc");
    ASSERT_EQ(win.form()->command1()->text(), CAPTION_FRESH);
    const Window::State before = win.state();
    win.type(Field::fy, "420");
    win.undo();
    EXPECT_EQ(win.field(Field::fy)->text(), "400abc");
    // The text is "400abc" again and its leading 400 is the value in force. If the undo had
    // retyped the text as a user's entry, the press below would stop and the caption would stay
    // stale.
    EXPECT_EQ(win.form()->record().fy, 400);
    win.press();
    EXPECT_EQ(win.form()->command1()->text(), CAPTION_FRESH);
    EXPECT_EQ(win.state(), before);
    EXPECT_TRUE(win.messages.empty());
}

TEST(Dokumen, ConsecutiveEditsOfOneFieldAreOneCommandAndOtherFieldsTheirOwn) {
    TempFolder dir;
    Window win(dir);
    const QString fc = win.field(Field::fc)->text();
    const QString fy = win.field(Field::fy)->text();
    win.type(Field::fc, "31");
    win.type(Field::fc, "32");
    win.type(Field::fc, "33");
    // Edits of one field merge while nothing else comes between them: 31, 32 and 33 become one
    // command. The edit of fy ends that run, so the later 34 becomes a third command although it
    // is the same field again.
    EXPECT_EQ(win.stack().count(), 1);
    win.type(Field::fy, "420");
    EXPECT_EQ(win.stack().count(), 2);
    win.type(Field::fc, "34");
    EXPECT_EQ(win.stack().count(), 3);

    // The three undos give back 33, then the old fy, then the fc of the file. The values 31 and 32
    // never reappear, because the merged command remembers only where it started and where it
    // ended.
    win.undo();
    EXPECT_EQ(win.field(Field::fc)->text(), "33");
    win.undo();
    EXPECT_EQ(win.field(Field::fy)->text(), fy);
    win.undo();
    EXPECT_EQ(win.field(Field::fc)->text(), fc);
    EXPECT_EQ(win.form()->record().fc, 30);
    EXPECT_FALSE(win.w->undoAction()->isEnabled());
}

TEST(Dokumen, AnEditTypedBackToItsStartLeavesNoCommand) {
    TempFolder dir;
    Window win(dir);
    const QString fc = win.field(Field::fc)->text();
    win.type(Field::fc, "31");
    // The second edit merges with the first, and the merged command would lead from the start text
    // to itself. It must vanish, or the user would be offered an undo that changes nothing.
    win.type(Field::fc, fc);
    EXPECT_FALSE(win.w->undoAction()->isEnabled());
}

// While a text field has the focus, Ctrl+Z undoes what is typed there, not the last command.
TEST(Dokumen, UndoInAFocusedFieldIsTheFieldsOwn) {
    TempFolder dir;
    Window win(dir);
    win.type(Field::b, "450");
    ASSERT_EQ(win.stack().count(), 1);
    QLineEdit* fc = win.field(Field::fc);
    const QString before = fc->text();
    fc->setFocus();
    QTest::keyClick(fc, Qt::Key_End);
    // The digit is typed without Return, so it exists only in the field and the stack still holds
    // just the edit of b.
    QTest::keyClicks(fc, "5");
    ASSERT_NE(fc->text(), before);
    QTest::keyClick(fc, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fc->text(), before);
    EXPECT_EQ(win.field(Field::b)->text(), "450");
    EXPECT_EQ(win.stack().count(), 1);
    // The index shows how many commands are in force; staying at 1 proves that Ctrl+Z did not
    // reach the document's stack.
    EXPECT_EQ(win.stack().index(), 1);
}

// The menu takes a field's edit still being typed before it offers to undo it.
TEST(Dokumen, TheMenuSuntingTakesTheFieldBeingTyped) {
    TempFolder dir;
    Window win(dir);
    const QList<QAction*> items = win.w->menuSunting()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], win.w->undoAction());
    EXPECT_EQ(items[1], win.w->redoAction());
    EXPECT_EQ(win.w->undoAction()->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_TRUE(win.w->redoAction()->shortcuts().contains(QKeySequence(QKeySequence::Redo)));
    QLineEdit* fc = win.field(Field::fc);
    const QString before = fc->text();
    fc->setFocus();
    // Without Return the edit is not yet a command, so there is nothing to undo until the menu is
    // about to open.
    QTest::keyClicks(fc, "9");
    EXPECT_FALSE(win.w->undoAction()->isEnabled());
    // The signal is sent by hand in place of opening the menu, which is enough to have the pending
    // text committed and the action enabled.
    emit win.w->menuSunting()->aboutToShow();
    EXPECT_TRUE(win.w->undoAction()->isEnabled());
    win.undo();
    EXPECT_EQ(fc->text(), before);
}

// Each edit of the list, undone, leaves the list, its ratios, the status line and beban.csv as
// they were; redone, as the edit left them.
TEST(Dokumen, EachEditOfTheLoadListIsUndoneAndRedoneWithItsFile) {
    // One way of changing the list, as a function that receives the window and its folder, with
    // the undo caption it must leave. Rows are numbered from 1 in the captions and from 0 in the
    // calls, so index 1 reads "baris 2".
    struct Case {
        const char* name;
        std::function<void(Window&, const TempFolder&)> edit;
        QString undoText;
    };
    const Case cases[] = {
        {"add", [](Window& w, const TempFolder&) { w.list().addRow(); }, "&Urungkan tambah baris"},
        {"cell",
         [](Window& w, const TempFolder&) {
             w.list().setData(w.list().index(1, BebanModel::ColMu), QStringLiteral("-900"));
         },
         "&Urungkan ubah sel baris 2"},
        {"remove",
         [](Window& w, const TempFolder&) {
             // Two rows that are not neighbours, given in falling order, go in one command; the
             // undo has to put each back in its own place.
             w.list().removeRowsAt({2, 0});
         },
         "&Urungkan hapus 2 baris"},
        {"paste",
         [](Window& w, const TempFolder&) {
             w.list().paste(QStringLiteral("P1\t8000\t20\nP2\t100\t50\n"));
         },
         "&Urungkan tempel 2 baris"},
        {"open",
         [](Window& w, const TempFolder& dir) {
             // The opened list has a Muy column, so this command also turns a uniaxial list into a
             // biaxial one, and its undo must turn it back.
             dir.write("lain.csv", "nama,Pu,Mux,Muy\r\nB1,2000,150,120\r\n");
             // Answers the file dialog with this path, so that openListFile() runs through without
             // a user.
             w.w->setFileNameHook([&](bool, const QString&) {
                 return QString::fromStdString((dir.path() / "lain.csv").string());
             });
             w.w->openListFile();
         },
         "&Urungkan buka daftar beban"},
        {"clear", [](Window& w, const TempFolder&) { w.list().kosongkan(); },
         "&Urungkan kosongkan daftar beban"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        Window win(dir);
        const Window::State before = win.state();
        c.edit(win, dir);
        QApplication::processEvents();
        EXPECT_EQ(win.w->undoAction()->text(), c.undoText);
        const Window::State after = win.state();
        ASSERT_NE(after, before);
        // No recalculation is pressed between these steps: for edits of the list the ratios, the
        // status line and beban.csv have to follow the undo and the redo by themselves.
        win.undo();
        EXPECT_EQ(win.state(), before);
        win.redo();
        EXPECT_EQ(win.state(), after);
        EXPECT_TRUE(win.messages.empty());
    }
}

TEST(Dokumen, TheSectionChosenIsUndoneWithItsMenuFieldsAndFile) {
    TempFolder dir;
    Window win(dir);
    // The legacy rules know the form's rectangle only.
    win.w->aturanAction(Aturan::SNI2847_2019)->trigger();
    win.press();
    // The snapshot is taken after the rules were switched and recalculated, so the single undo
    // further down must take back the section alone and leave the new rules in force.
    const Window::State before = win.state();
    win.form()->setPenampang(sectionBulat(600, 60, 19, 8, Sengkang::Spiral));
    EXPECT_EQ(win.w->undoAction()->text(), "&Urungkan pilih penampang bulat");
    EXPECT_TRUE(win.w->penampangAction(Bentuk::Bulat)->isChecked());
    // The file exists only while a section other than the form's rectangle is chosen. It appears
    // with the choice itself, before any recalculation, and the undo removes it again.
    EXPECT_TRUE(dir.exists("penampang.txt"));
    win.press();
    const Window::State after = win.state();
    ASSERT_NE(after.rows, before.rows);

    win.undo();
    EXPECT_FALSE(win.doc().penampang());
    EXPECT_TRUE(win.w->penampangAction(Bentuk::Persegi)->isChecked());
    // The width b belongs to the rectangle, so its field is open again after the undo and closed
    // once the redo brings the round section back.
    EXPECT_TRUE(win.field(Field::b)->isEnabled());
    EXPECT_FALSE(dir.exists("penampang.txt"));
    win.press();
    EXPECT_EQ(win.state(), before);

    win.redo();
    ASSERT_TRUE(win.doc().penampang());
    EXPECT_EQ(win.doc().penampang()->bentuk, Bentuk::Bulat);
    EXPECT_FALSE(win.field(Field::b)->isEnabled());
    win.press();
    EXPECT_EQ(win.state(), after);
}

TEST(Dokumen, TheRuleSetIsUndoneWithTheFactorsItChanged) {
    TempFolder dir;
    Window win(dir);
    // A typed factor is kept by the switch; the new set's code value, its undo would take for
    // the old set's, and must come back as typed.
    win.type(Field::phiBalok, "0.9");
    win.press();
    // Taken after a press, so that default.txt already holds the typed factor. The comparison
    // after the undo then covers the factor in the field and in the file alike.
    const Window::State before = win.state();
    win.w->aturanAction(Aturan::SNI2847_2019)->trigger();
    EXPECT_EQ(win.w->undoAction()->text(), "&Urungkan pilih aturan SNI 2847:2019");
    EXPECT_EQ(win.form()->record().aturan, Aturan::SNI2847_2019);
    win.press();
    const Window::State after = win.state();
    // The switch must have a real effect on the output, otherwise the undo check that follows
    // would prove nothing.
    ASSERT_NE(after.kolomOut, before.kolomOut);

    win.undo();
    EXPECT_EQ(win.form()->record().aturan, Aturan::Lama);
    EXPECT_TRUE(win.w->aturanAction(Aturan::Lama)->isChecked());
    win.press();
    EXPECT_EQ(win.state(), before);

    win.redo();
    EXPECT_TRUE(win.w->aturanAction(Aturan::SNI2847_2019)->isChecked());
    win.press();
    EXPECT_EQ(win.state(), after);
}

TEST(Dokumen, TheSlendernessSettingsAreUndoneAndTheListRechecked) {
    TempFolder dir;
    Window win(dir);
    const Window::State before = win.state();
    const Kelangsingan off = win.doc().kelangsingan();
    Kelangsingan on = off;
    // Only the switch and the length differ from the settings in force, so the whole structure can
    // be compared after the undo and the redo.
    on.aktif = true;
    on.lu = 6000;
    win.w->setKelangsingan(on);
    EXPECT_EQ(win.w->undoAction()->text(), "&Urungkan ubah kelangsingan");
    EXPECT_TRUE(win.list().kelangsinganAktif());
    // Taken without a press: changing these settings rechecks the list at once, and the undo has
    // to do the same.
    const Window::State after = win.state();
    ASSERT_NE(after.rows, before.rows);

    win.undo();
    EXPECT_EQ(win.doc().kelangsingan(), off);
    EXPECT_FALSE(win.list().kelangsinganAktif());
    EXPECT_EQ(win.state(), before);
    win.redo();
    EXPECT_EQ(win.doc().kelangsingan(), on);
    EXPECT_EQ(win.state(), after);
}

// After an undo and its recalculation the list and the status line agree with the document.
TEST(Dokumen, AfterAnUndoTheListAndTheStatusLineReadTheDocument) {
    TempFolder dir;
    Window win(dir);
    win.type(Field::fc, "20");
    win.press();
    win.undo();
    win.press();
    const auto kurva = win.doc().kurva();
    ASSERT_TRUE(kurva);
    // Finds the governing ratio independently of the window: the largest radial ratio among the
    // rows. Rows without one are skipped, and the optional tells "none found" apart from a ratio
    // of zero.
    std::optional<double> worst;
    for (int r = 0; r < win.list().rowCount(); ++r) {
        const CekBeban& shown = *win.list().check(r);
        const CekBeban c = kurva->cek(shown.Pu, shown.Mu);
        EXPECT_EQ(shown.dcRadial, c.dcRadial) << r;
        if (c.dcRadial && (!worst || *c.dcRadial > *worst))
            worst = c.dcRadial;
    }
    ASSERT_TRUE(worst);
    // The list's part of the status line must show this worst ratio, formatted with two decimals
    // by the list itself.
    EXPECT_TRUE(
        win.w->statusPart(MainWindow::StatusPart::Daftar).contains(win.list().number(*worst, 2)));
}

// Every edit lands on one stack, in the order made, whichever view it came from.
TEST(Dokumen, EditsOfTheFormAndTheListShareOneStack) {
    TempFolder dir;
    Window win(dir);
    const Window::State before = win.state();
    win.type(Field::fc, "35");
    win.list().addRow();
    win.type(Field::fy, "420");
    win.w->aturanAction(Aturan::ACI318_19)->trigger();
    // Four edits, four commands: a field, a new row, another field and the rule set. None of them
    // merges with its neighbour, so exactly four undos lead back to the start.
    EXPECT_EQ(win.stack().count(), 4);
    for (int i = 0; i < 4; ++i)
        win.undo();
    // The fields and the list are already back; the press brings the output file and the ratios in
    // line with them before the snapshots are compared.
    win.press();
    EXPECT_EQ(win.state(), before);
}

TEST(Dokumen, OpeningAFolderOrAProjectForgetsWhatCouldBeUndone) {
    TempFolder dir;
    Window win(dir);
    win.type(Field::fc, "35");
    win.list().addRow();
    ASSERT_EQ(win.stack().count(), 2);
    // Opening the same folder again clears the stack too. The commands refer to the contents as
    // they were before the opening, so none of them may stay available.
    win.doc().bukaFolder(dir.path());
    EXPECT_EQ(win.stack().count(), 0);
    EXPECT_FALSE(win.w->undoAction()->isEnabled());

    win.type(Field::fc, "36");
    ASSERT_EQ(win.stack().count(), 1);
    // A project row is chosen beforehand to show that opening a project drops that choice as well
    // as the commands.
    win.doc().pilihBarisProyek(3);
    win.doc().bukaProyek(dir.path() / "proyek");
    EXPECT_EQ(win.stack().count(), 0);
    EXPECT_FALSE(win.doc().barisProyek());
    EXPECT_EQ(win.doc().proyek(), dir.path() / "proyek");
}

// A recalculation that writes default.txt is the state without unsaved changes.
TEST(Dokumen, TheStacksCleanStateFollowsTheSavedInputs) {
    TempFolder dir;
    Window win(dir);
    EXPECT_TRUE(win.stack().isClean());
    win.type(Field::fc, "35");
    EXPECT_FALSE(win.stack().isClean());
    win.press();
    EXPECT_TRUE(win.stack().isClean());
    // The clean mark stays where the last press put it, after the edit. The undo steps back past
    // it, so the inputs differ from default.txt again and count as unsaved, although the field
    // shows its first text.
    win.undo();
    EXPECT_FALSE(win.stack().isClean());
    EXPECT_TRUE(win.form()->inputsUnsaved());
}

} // namespace
} // namespace kolom
