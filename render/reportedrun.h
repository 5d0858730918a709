#pragma once
// A run of one command file whose outcome is added to the --report.

#include "options.h"

#include <ostream>

class ProgressLine;

// runRender, then its line added to options.report. A report that cannot be written is
// said on `errors` and makes the exit status 1 at least.
int runReported(
    const RenderOptions& options, std::ostream& trace, std::ostream& errors, ProgressLine* progress);
