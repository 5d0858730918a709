/*
 * Derives a sheet from a QPrinter's resolution, paper and minimum margins, and moves a running job
 * to its next sheet.
 */
#include "qprintersheet.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

PrinterSheet printerSheet(const QPrinter& printer)
{
    const int dpi = printer.resolution();
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF points = layout.minimumMargins();
    // Points to device units, negative margins counting as zero: 18 points at 600 dpi give 18 *
    // 600 / 72 = 150.
    auto units = [dpi](qreal pt) { return int(std::lround(std::max<qreal>(0, pt) * dpi / 72)); };
    const QMargins strips(
        units(points.left()), units(points.top()), units(points.right()), units(points.bottom()));
    return printerSheet(dpi, printer.paperRect(QPrinter::DevicePixel).toRect().size(), strips);
}

void nextSheet(QPrinter& printer, QPainter& painter, const PrinterSheet& sheet)
{
    // The painter is prepared only once the new page exists.
    if (!printer.newPage())
        throw SheetError("Cannot start a new page");
    prepareSheet(painter, sheet);
}
