#pragma once
// A render pass as one print job: what the viewer's Print and tessaglyph-render --print do
// once the printer and its settings are chosen.

#include "printer.h"
#include "udrawer.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

// How far a print pass has come.
struct PrintProgress {
    int sheet = 1; // the sheet being drawn, from 1
    size_t done = 0; // entries of the command list done
    size_t count = 0; // entries in the command list
};
using PrintProgressReport = std::function<void(const PrintProgress&)>;

// Renders `drawer`'s command list once on `printer` as a job named `docName`, one sheet per
// FF, starting with the face `face` at `points` points at the printer's resolution, and
// hands the job to the print system; returns what became of it. `report`, if given, is
// called as the pass goes on: every so many entries and at each new sheet.
// Throws PrinterError when the job cannot be opened or the print system did not take it.
// A pass that stops on an error (a malformed number, a refused sheet) still hands over the
// sheets drawn so far; the PrinterError then tells the pass's error and what became of them.
Handover printPass(Printer& printer, tdrawer& drawer, const QString& face, int32_t points,
    const QString& docName, const PrintProgressReport& report = {});
