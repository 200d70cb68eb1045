#pragma once
// The toolkit's own texts (file and print dialogs, message-box buttons) in the user's
// language: Qt's translations where the system has them, and the program's Indonesian
// ones, which Qt does not ship, built with the program.

#include <QLocale>
#include <QStringList>
#include <memory>
#include <vector>

class QTranslator;

namespace kolom {

// The file name stem of the program's translations of Qt's texts: kolom_qt_id.qm.
inline constexpr char QT_TEXTS_STEM[] = "kolom_qt";

// The folders searched for the program's translations, in order: "translations" beside the
// program (the build folder) and the installed share/kolom/translations.
QStringList translationFolders();

// Installs the translations for the locale while it lives, and removes them again.
class Translations {
public:
    explicit Translations(const QLocale& locale);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The files loaded, for messages and tests.
    const QStringList& files() const { return files_; }

private:
    std::vector<std::unique_ptr<QTranslator>> translators_;
    QStringList files_;
};

} // namespace kolom
