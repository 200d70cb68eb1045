#pragma once
// kolom-batch --diagram and --pdf: the recalculation, then the diagram and the
// printable report drawn as the window draws them, without a display.

#include "app/batch_args.h"

namespace kolom {

// Runs the export of the request in the current folder; returns the exit status.
int runBatchExport(const BatchRequest& request, int argc, char** argv);

} // namespace kolom
