/*
 * Runs a drawer's pass on a QPrinter through a painter canvas whose callback starts the next
 * sheet.
 */
#include "previewsheets.h"

#include "qpaintersurface.h"
#include "qprintersheet.h"

#include <QPainter>
#include <QPrinter>

void drawPrintSheets(tdrawer& drawer, QPrinter& printer, const QString& face, int32_t points)
{
    // Written into the caller's own drawer and not restored here; the preview passes a temporary
    // one.
    drawer.ScrollX = 0;
    drawer.ScrollY = 0;
    QPainter painter(&printer);
    const PrinterSheet sheet = printerSheet(printer);
    prepareSheet(painter, sheet);
    QPainterSurface canvas(
        painter, sheet.device, sheet.drawingArea(), Qt::white, [&] { nextSheet(printer, painter, sheet); });
    canvas.setStartFont(face, fontHeightForPoints(points, sheet.device.dpiY));
    drawer.Draw(canvas);
}
