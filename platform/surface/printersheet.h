#pragma once
// A printer's sheet as the render pass sees it: the device values it asks for (resolution,
// the unprintable strips as physical offsets, the raster-printer technology) and the area
// it draws on. The viewer's print job and the renderer's printer-like outputs (PDF, SVG,
// PNG sheets) all take their sheets from here; the sheets of a real printer are made from
// it in print/qprintersheet.h.

#include "surface.h" // SurfaceDevice

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QTransform>

class QPainter;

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

// Sets an active sheet's painter so that the pass draws in the sheet's coordinates:
// origin at the printable area's top-left, clipped to the printable area. `toDevice` turns
// the sheet's device units into the painter's device's own (SVG in millimetres).
void prepareSheet(QPainter& painter, const PrinterSheet& sheet, const QTransform& toDevice = QTransform());
