#pragma once
// tessaglyph-render --check: every line of a command file that would stop a pass, and with
// --check=all the lines a pass ignores though they look like commands.

#include "options.h"

#include <ostream>
#include <string>

// Reads options.file from `path` (where "-" is read from), runs a checking pass on a printer-like surface
// that draws nothing, and writes "FILE:LINE: MESSAGE" for each fault, then the summary, to `out`. Returns 0
// when no line would stop a pass, 1 otherwise (also when the file cannot be read, which
// goes to `errors`).
int runCheck(const RenderOptions& options, const std::string& path, std::ostream& out, std::ostream& errors);
