/*
 * Derives a sheet's printable area from paper and strips, then moves and clips a painter to it.
 */
#include "printersheet.h"

#include <QPainter>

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
    // Strips of 60 and 60 on paper 100 wide give 0, not -20.
    const int width = std::max(0, paperSize.width() - strips.left() - strips.right());
    const int height = std::max(0, paperSize.height() - strips.top() - strips.bottom());
    sheet.printable = QRect(strips.left(), strips.top(), width, height);
    return sheet;
}

void prepareSheet(QPainter& painter, const PrinterSheet& sheet, const QTransform& toDevice)
{
    painter.setWorldTransform(toDevice);
    painter.setClipping(false);
    // Without strips the origin is already right, and the painter stays unclipped.
    if (sheet.printable == sheet.paper)
        return;
    // Moved before clipping, because the clip rectangle is read in the moved coordinates.
    painter.translate(sheet.printable.topLeft());
    painter.setClipRect(sheet.drawingArea());
}
