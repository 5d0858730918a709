#pragma once
// A render pass as one print job: what the viewer's Print and tessaglyph-render --print do
// once the printer and its settings are chosen.

#include "printer.h"
#include "udrawer.h"

#include <QString>

#include <cstdint>

// Renders `drawer`'s command list once on `printer`, one sheet per FF, starting with the
// face `face` at `points` points at the printer's resolution, and hands the job to the
// print system. The job is closed whatever happens; what the pass or the printer throws
// (a malformed number, a refused sheet, a failed submission) comes through after that,
// the sheets drawn so far printed.
void printPass(Printer& printer, tdrawer& drawer, const QString& face, int32_t points);
