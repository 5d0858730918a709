/*
 * Sets up what the record's tests share: a white page, its split into bands, and a record filled
 * by running a draw function on a recording surface.
 */
#include "recordedpage.h"

#include "pagerecordsurface.h"
#include "textface.h"

QImage whitePage()
{
    QImage page(kPaper, QImage::Format_RGB32);
    page.setDotsPerMeterX(kDotsPerMeter);
    page.setDotsPerMeterY(kDotsPerMeter);
    // A new QImage starts with uninitialised pixels.
    page.fill(Qt::white);
    return page;
}

PageBands bandsOf(int rows) { return { kPaper, rows, kDotsPerMeter }; }

PageRecord recorded(const PrinterSheet& sheet, const Draw& draw, int rows)
{
    PageRecord record(recordBands(sheet, bandsOf(rows)));
    PageRecordSurface surface(record, sheet.device, sheet.drawingArea(), kDotsPerMeter);
    surface.setStartFont("Courier New", fontHeightForPoints(10, kDpi));
    draw(surface);
    return record;
}
