#pragma once
// The sheets of a print, drawn on any QPrinter (the print preview's): the pass that
// "Print" runs, without a job. One sheet per FF on the printer's page at its resolution,
// the text starting with `face` at `points` points.

#include "udrawer.h"

#include <QString>

#include <cstdint>

class QPrinter;

// Draws `drawer`'s command list on `printer`, which must be in full-page mode, from the
// page's top-left (the scroll offsets are set to 0). Throws what the pass throws (a
// malformed number, a refused sheet) once the sheets before it are drawn.
void drawPrintSheets(tdrawer& drawer, QPrinter& printer, const QString& face, int32_t points);
