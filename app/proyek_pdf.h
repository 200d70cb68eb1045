#pragma once
// kolom-batch --proyek DIR --pdf FILE: the project's report, drawn as the window draws, on A4:
// a cover with the project, the rule set and its clauses, the program's version and the
// input files with their checksums; a table per storey; a page per section type; the list
// of every unsafe load.

#include "app/batch_args.h"
#include "app/proyek.h"
#include "report/number_format.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace kolom {

QByteArray proyekPdf(const Proyek& p, const HasilProyek& h, const QString& namaProyek,
                     const NumberStyle& style, const QDate& date);

// The run of --proyek with --pdf, inside the Qt library; returns the exit status.
int runProyekExport(const BatchRequest& request);

} // namespace kolom
