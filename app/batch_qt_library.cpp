// The entry points of kolom-batch's Qt library.

#include "app/batch_export.h"
#include "app/batch_qt.h"
#include "app/locale_style.h"

#include <QLocale>

extern "C" {

// C linkage exports the symbol exactly as BATCH_QT_STYLE spells it. `out` must point to a live
// NumberStyle.
__attribute__((visibility("default"))) void kolom_batch_number_style(kolom::NumberStyle* out) {
    *out = kolom::numberStyleFrom(QLocale::system());
}

// `request` must not be null, since it is dereferenced here.
__attribute__((visibility("default"))) int kolom_batch_export(const kolom::BatchRequest* request,
                                                              int argc, char** argv) {
    return kolom::runBatchExport(*request, argc, argv);
}
}
