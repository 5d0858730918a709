#pragma once
// tessaglyph-render --print: the viewer's "Print" without the dialog.

#include "options.h"

#include <ostream>
#include <string>

// Prints options.file, read from `path`, through the printer object on the printer named
// (or the default, or the first printer when there is no default), with the copies asked
// for, as one job named after the file, text starting at the viewer's 8 points. Returns 0
// when the print system took the job (when it waits in a stopped queue, a note says so
// on `errors`), 1 when the file could not be read, a pass raised an error (the sheets drawn
// so far print) or the printer refused; the message goes to `errors`.
int runPrint(const RenderOptions& options, const std::string& path, std::ostream& errors);
