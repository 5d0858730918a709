#pragma once
// The run of tessaglyph-render: read the file, run the passes, write the output.

#include "options.h"

class ProgressLine;
struct RunFacts;

#include <ostream>

// Runs what `options` ask; the trace goes to `trace`, messages to `errors`. Returns the
// exit status: 0 when every pass ran, 1 when the file could not be read, a pass raised
// an error or the output could not be written. The sheets and lines done are shown on
// `progress`, when there is one; what the run came to goes to `facts`, when given.
int runRender(const RenderOptions& options, std::ostream& trace, std::ostream& errors,
    ProgressLine* progress = nullptr, RunFacts* facts = nullptr);
