#pragma once
// Where the passes draw: an image written as PNG (one, or one per sheet), a PDF printer,
// or SVG files, one per sheet.

#include "options.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

class PageRecord;
class QPainter;
struct PrinterSheet;

// The output could not be opened, given a new sheet or written. The message is UTF-8.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(const std::string& message)
        : std::runtime_error(message)
    {
    }
    // A fault of the file at `path`, one of the output's files.
    OutputError(std::string path, const std::string& message)
        : std::runtime_error(message)
        , m_path(std::move(path))
    {
    }
    // The file the fault is of; empty for the output as a whole.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

class RenderOutput {
public:
    virtual ~RenderOutput() = default;
    // Active from opening to finish(); its origin is the top-left corner of the sheet. None
    // where the output draws its sheets later from a record.
    virtual QPainter* painter() = 0;
    // The record the pass draws into, where the output draws its sheets later (a PNG page,
    // in bands); kept from prepare() to the end of the sheet.
    virtual PageRecord* record() { return nullptr; }
    // The resolution of the output's raster page, for a record's fonts.
    virtual int dotsPerMeter() const { return 0; }
    // Sets the painter up for drawing on `sheet`: its origin at the printable area; or
    // keeps `sheet` for drawing the record.
    virtual void prepare(const PrinterSheet& sheet);
    // Whether text must be drawn as text, not as the glyphs' shapes (Qt writes a glyph run
    // to SVG as paths).
    virtual bool wantsTextAsText() const { return false; }
    // Ends the current sheet and starts a blank one, its painter prepared for `sheet`.
    // Throws OutputError.
    virtual void newSheet(const PrinterSheet& sheet) = 0;
    // Ends the drawing and writes the result, if there is a path. Throws OutputError.
    virtual void finish() = 0;
};

// A white A4 sheet at the options' resolution for the options' output format, written to
// `path` (the output name, with %d and %f standing for the sheet and for `file`); an image
// when there is no format, and then nothing is written. Throws OutputError.
std::unique_ptr<RenderOutput> openOutput(
    const RenderOptions& options, const std::string& path, const std::string& file);
// The same for the options' own output name and file.
std::unique_ptr<RenderOutput> openOutput(const RenderOptions& options);
