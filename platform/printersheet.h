#pragma once
// A printer's sheet as the render pass sees it: the device values it asks for (resolution,
// the unprintable strips as physical offsets, the raster-printer technology) and the area
// it draws on. The viewer's print job and the renderer's printer-like output both take
// their sheets from here.

#include "qpaintersurface.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QTransform>

#include <stdexcept>

class QPainter;
class QPrinter;

// The printer refused to start a new sheet. The message is ASCII.
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PrinterSheet {
    SurfaceDevice device; // DT_RASPRINTER; offsets are the left and top strips
    QRect paper; // the whole sheet, in device units
    QRect printable; // the part of the paper the printer can mark

    // The drawing area in the surface's coordinates, whose origin is the printable
    // area's top-left corner.
    QRect drawingArea() const { return QRect(QPoint(0, 0), printable.size()); }
};

// The sheet of a printer of `dpi` units per inch, both ways, on paper of `paperSize` units
// with unprintable `strips` at its edges (each at least 0; strips that meet or cross
// leave an empty printable area).
PrinterSheet printerSheet(int32_t dpi, QSize paperSize, QMargins strips);

// The sheet of `printer`, which must be in full-page mode: its vertical resolution, its
// paper in the present orientation, and the strips that the minimum margins of its page
// layout give (the device's unprintable area; none for PDF output).
PrinterSheet printerSheet(const QPrinter& printer);

// Sets an active sheet's painter so that the pass draws in the sheet's coordinates:
// origin at the printable area's top-left, clipped to the printable area. `toDevice` turns
// the sheet's device units into the painter's device's own (SVG in millimetres).
void prepareSheet(QPainter& painter, const PrinterSheet& sheet, const QTransform& toDevice = QTransform());

// Ends the printer's sheet, starts the next and prepares it. Throws SheetError when the
// printer refuses.
void nextSheet(QPrinter& printer, QPainter& painter, const PrinterSheet& sheet);
