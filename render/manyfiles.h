#pragma once
// Several command files in one run: each is converted by a run of tessaglyph-render of its
// own, as many side by side as the machine has cores. Separate processes keep Qt's fonts,
// printers and each thread's glyph cache apart, and a file that brings its run down takes
// no other file with it.

#include "options.h"

class ProgressLine;

#include <ostream>

// Runs `request` once for each of its files (its option arguments, "--" and the file), at
// most one per core at a time. Messages of the runs go straight to stderr, one line at a
// time; what a run writes to stdout (the report of --check) is held back and written
// whole when the run ends. A run that ends abnormally is reported on `errors`. Returns the
// worst exit status. The files done are shown on `progress`, when there is one; the runs
// then clear its line before their messages.
int runManyFiles(const RenderRequest& request, std::ostream& errors, ProgressLine* progress = nullptr);
