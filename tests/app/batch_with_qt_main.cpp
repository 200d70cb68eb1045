// The batch runner with Qt linked and its locale taken from Qt, as the window takes it:
// what kolom-batch without Qt must write byte for byte.

#include "app/batch.h"
#include "app/locale_style.h"

#include <QLocale>

int main() {
    const kolom::BatchOutcome outcome =
        kolom::runBatch(kolom::workingFolder(), kolom::numberStyleFrom(QLocale::system()));
    kolom::printMessages(outcome.warnings, outcome.messages);
    return outcome.exitCode;
}
