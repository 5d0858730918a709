// The sheets of a printer: device values and drawing area from a resolution, a paper and
// the unprintable strips, and from a QPrinter.

#include "qprintersheet.h"

#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

// The left and top strips become the device's offsets, and the printable area is the paper less
// all four strips. The drawing area has the same size but starts at 0,0, because the offsets
// already carry its place on the paper.
TEST(PrinterSheet, StripsBecomeOffsetsAndTheDrawingArea)
{
    struct Row {
        const char* name;
        QMargins strips;
        QRect printable;
    };
    // For the generic printer 4958 - 300 gives 4658 and 7017 - 600 gives 6417. Strips that cross
    // would give 4958 - 6000 = -1042; the size stops at 0 instead, while the corner stays at
    // 3000,4000.
    const Row rows[] = {
        { "none", QMargins(), QRect(0, 0, 4958, 7017) },
        { "generic PDF printer", QMargins(150, 300, 150, 300), QRect(150, 300, 4658, 6417) },
        { "unequal", QMargins(10, 20, 30, 40), QRect(10, 20, 4918, 6957) },
        { "strips that meet", QMargins(2479, 0, 2479, 0), QRect(2479, 0, 0, 7017) },
        { "strips that cross", QMargins(3000, 4000, 3000, 4000), QRect(3000, 4000, 0, 0) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PrinterSheet sheet = printerSheet(600, QSize(4958, 7017), row.strips);
        EXPECT_EQ(sheet.device.dpiX, 600);
        EXPECT_EQ(sheet.device.dpiY, 600);
        EXPECT_EQ(sheet.device.fontDpi, 600);
        EXPECT_EQ(sheet.device.technology, DT_RASPRINTER);
        EXPECT_EQ(sheet.device.offsetX, row.strips.left());
        EXPECT_EQ(sheet.device.offsetY, row.strips.top());
        EXPECT_EQ(sheet.paper, QRect(0, 0, 4958, 7017));
        EXPECT_EQ(sheet.printable, row.printable);
        EXPECT_EQ(sheet.drawingArea(), QRect(QPoint(0, 0), row.printable.size()));
    }
}

// PDF output has no unprintable strip: the whole sheet, turned with the orientation.
TEST(PrinterSheet, FromAPdfPrinter)
{
    for (const auto orientation : { QPageLayout::Portrait, QPageLayout::Landscape }) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
        printer.setFullPage(true);
        const PrinterSheet sheet = printerSheet(printer);
        // Qt's A4 is 595 by 842 points. At 600 dpi that makes 4958.3 by 7016.7, rounded to 4958 by
        // 7017, and landscape swaps the two.
        const QSize paper = orientation == QPageLayout::Portrait ? QSize(4958, 7017) : QSize(7017, 4958);
        EXPECT_EQ(sheet.paper, QRect(QPoint(0, 0), paper));
        EXPECT_EQ(sheet.printable, sheet.paper);
        EXPECT_EQ(sheet.device.dpiY, 600);
        EXPECT_EQ(sheet.device.offsetX, 0);
        EXPECT_EQ(sheet.device.technology, DT_RASPRINTER);
    }
}
