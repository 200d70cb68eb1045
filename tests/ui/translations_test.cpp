// The toolkit's own dialogs in the user's language: the program's Indonesian texts from
// the build folder, Qt's German ones from the system, English without either.

#include "ui/translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace kolom {
namespace {

QStringList buttonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* b : box->buttons())
            texts << b->text();
    return texts;
}

TEST(Translations, TheQtDialogsSpeakTheLanguageOfTheLocale) {
    struct Case {
        const char* locale;
        const char* file;   // the last file loaded; empty: none
        const char* save;   // the file dialog's accept button
        const char* cancel; // and its cancel button
        const char* yes;    // a message box's button
        const char* print;  // the print dialog's title
        const char* undo;   // a text field's menu: the same name as the load list's undo
    };
    const Case cases[] = {
        {"id_ID", "kolom_qt_id.qm", "&Simpan", "Batal", "&Ya", "Cetak", "&Urungkan"},
        {"de_DE", "qt_de.qm", "S&peichern", "Abbrechen", "&Ja", "Drucken", "&R\u00FCckg\u00E4ngig"},
        {"en_US", "", "&Save", "Cancel", "&Yes", "Print", "&Undo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const Translations translations{QLocale(QString::fromLatin1(c.locale))};
        if (*c.file) {
            ASSERT_FALSE(translations.files().isEmpty())
                << "scripts/setup.sh installs qt6-translations-l10n; the build makes the rest";
            EXPECT_EQ(QFileInfo(translations.files().back()).fileName(), c.file);
        } else {
            EXPECT_TRUE(translations.files().isEmpty());
        }

        // Qt's own widget dialog, as the window opens it where no other is offered.
        QFileDialog files(nullptr, QStringLiteral("Simpan gambar"));
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList fileButtons = buttonTexts(files);
        EXPECT_TRUE(fileButtons.contains(QString::fromUtf8(c.save)))
            << fileButtons.join('|').toStdString();
        EXPECT_TRUE(fileButtons.contains(QString::fromUtf8(c.cancel)))
            << fileButtons.join('|').toStdString();

        QMessageBox box(QMessageBox::Question, QStringLiteral("Tanya"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.yes));

        QPrinter printer;
        QPrintDialog print(&printer);
        EXPECT_EQ(print.windowTitle(), QString::fromUtf8(c.print));

        QLineEdit field;
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        ASSERT_FALSE(menu->actions().isEmpty());
        EXPECT_EQ(menu->actions().constFirst()->text().section(QLatin1Char('\t'), 0, 0),
                  QString::fromUtf8(c.undo));
    }
    // The translators went with the object that installed them.
    QFileDialog after;
    after.setOption(QFileDialog::DontUseNativeDialog);
    after.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_TRUE(buttonTexts(after).contains("&Save"));
}

TEST(Translations, TheProgramsOwnFilesAreFoundBesideItAndWhereTheyAreInstalled) {
    const QStringList folders = translationFolders();
    ASSERT_EQ(folders.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(folders[0] + "/kolom_qt_id.qm")) << folders[0].toStdString();
    EXPECT_TRUE(folders[1].endsWith("share/kolom/translations"));
}

} // namespace
} // namespace kolom
