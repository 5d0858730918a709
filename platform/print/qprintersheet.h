#pragma once
// The sheets of a QPrinter: the sheet its page layout gives, and the step to the next.

#include "printersheet.h"

#include <stdexcept>

class QPainter;
class QPrinter;

// The printer refused to start a new sheet. The message is ASCII.
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sheet of `printer`, which must be in full-page mode: its vertical resolution, its
// paper in the present orientation, and the strips that the minimum margins of its page
// layout give (the device's unprintable area; none for PDF output).
PrinterSheet printerSheet(const QPrinter& printer);

// Ends the printer's sheet, starts the next and prepares it. Throws SheetError when the
// printer refuses.
void nextSheet(QPrinter& printer, QPainter& painter, const PrinterSheet& sheet);
