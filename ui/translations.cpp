/*
 * Finds translation files for a locale and installs them in the running application, which must
 * already exist. For each stem the folders are tried in order and the first usable file ends the
 * search; finding none is not an error.
 */
#include "ui/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace kolom {

QStringList translationFolders() {
    const QDir bin(QCoreApplication::applicationDirPath());
    return {bin.filePath(QStringLiteral("translations")),
            QDir::cleanPath(bin.filePath(QStringLiteral("../share/kolom/translations")))};
}

Translations::Translations(const QLocale& locale) {
    auto load = [&](const QString& stem, const QStringList& folders) {
        for (const QString& folder : folders) {
            auto t = std::make_unique<QTranslator>();
            // A translator that fails to load or install is freed at the end of this pass.
            if (t->load(locale, stem, QStringLiteral("_"), folder) &&
                QCoreApplication::installTranslator(t.get())) {
                files_ << t->filePath();
                translators_.push_back(std::move(t));
                return;
            }
        }
    };
    load(QStringLiteral("qt"), {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    // Installed last, so asked first: the program's own words win over the system's.
    load(QString::fromLatin1(QT_TEXTS_STEM), translationFolders());
}

// The application holds plain pointers, so the translators are taken out before the vector frees
// them.
Translations::~Translations() {
    for (const auto& t : translators_)
        QCoreApplication::removeTranslator(t.get());
}

} // namespace kolom
