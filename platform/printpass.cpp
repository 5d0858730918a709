/*
 * Draws the command list onto the printer's canvas inside an open print job, and ends the job only
 * after the drawing surface is gone.
 */
#include "printpass.h"

#include "qpaintersurface.h"

void printPass(Printer& printer, tdrawer& drawer, const QString& face, int32_t points)
{
    PrintJob job(printer);
    {
        const PrinterSheet& sheet = printer.sheet();
        QPainterSurface canvas(printer.canvas(), sheet.device, sheet.drawingArea(), Qt::white,
            [&printer] { printer.newPage(); });
        canvas.setStartFont(face, fontHeightForPoints(points, sheet.device.dpiY));
        drawer.Draw(canvas);
    }
    job.end();
}
