/*
 * Describes a sheet in device units and sets a painter up for it. The paper starts at (0,0), and
 * the printable area is what the unprintable strips leave of it. prepareSheet puts the painter's
 * origin at that area's corner, and nextSheet repeats this for each new page.
 */
#include "printersheet.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

PrinterSheet printerSheet(int32_t dpi, QSize paperSize, QMargins strips)
{
    PrinterSheet sheet;
    sheet.device.dpiX = sheet.device.dpiY = sheet.device.fontDpi = dpi;
    sheet.device.technology = DT_RASPRINTER;
    sheet.device.offsetX = strips.left();
    sheet.device.offsetY = strips.top();
    sheet.paper = QRect(QPoint(0, 0), paperSize);
    // Paper 4960 wide with strips of 100 on both sides leaves 4760; strips wider than the paper
    // leave 0, not a negative size.
    const int width = std::max(0, paperSize.width() - strips.left() - strips.right());
    const int height = std::max(0, paperSize.height() - strips.top() - strips.bottom());
    sheet.printable = QRect(strips.left(), strips.top(), width, height);
    return sheet;
}

PrinterSheet printerSheet(const QPrinter& printer)
{
    const int dpi = printer.resolution();
    QPageLayout layout = printer.pageLayout();
    // The conversion below divides by 72, so the margins must be in points whatever unit the
    // layout uses.
    layout.setUnits(QPageLayout::Point);
    const QMarginsF points = layout.minimumMargins();
    auto units = [dpi](qreal pt) { return int(std::lround(std::max<qreal>(0, pt) * dpi / 72)); };
    const QMargins strips(
        units(points.left()), units(points.top()), units(points.right()), units(points.bottom()));
    return printerSheet(dpi, printer.paperRect(QPrinter::DevicePixel).toRect().size(), strips);
}

void prepareSheet(QPainter& painter, const PrinterSheet& sheet, const QTransform& toDevice)
{
    // Replaces the transform instead of adding to it, so the shift below does not build up from
    // sheet to sheet.
    painter.setWorldTransform(toDevice);
    painter.setClipping(false);
    if (sheet.printable == sheet.paper)
        return;
    painter.translate(sheet.printable.topLeft());
    // The clip rectangle is read in the painter's shifted coordinates, so it has to follow the
    // translation.
    painter.setClipRect(sheet.drawingArea());
}

void nextSheet(QPrinter& printer, QPainter& painter, const PrinterSheet& sheet)
{
    if (!printer.newPage())
        throw SheetError("Cannot start a new page");
    prepareSheet(painter, sheet);
}
