#pragma once
// Where the passes draw: an image written as PNG, or a PDF printer.

#include "options.h"

#include <memory>
#include <stdexcept>

class QPainter;
struct PrinterSheet;

// The output could not be opened, given a new sheet or written. The message is UTF-8.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RenderOutput {
public:
    virtual ~RenderOutput() = default;
    // Active from opening to finish(); its origin is the top-left corner of the sheet.
    virtual QPainter& painter() = 0;
    // Ends the current sheet and starts a blank one, its painter prepared for `sheet`.
    // Throws OutputError.
    virtual void newSheet(const PrinterSheet& sheet) = 0;
    // Ends the drawing and writes the result, if there is a path. Throws OutputError.
    virtual void finish() = 0;
};

// A white A4 sheet at the options' resolution: a PDF printer for a .pdf output, an image
// for anything else (with no output path, nothing is written). Throws OutputError.
std::unique_ptr<RenderOutput> openOutput(const RenderOptions& options);
