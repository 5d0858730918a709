// A sheet drawn in bands from its record, against the same operations drawn on the whole
// sheet by a QPainterSurface: the same pixels, glyph images cut by a band's edge included
// (each band draws its part of the image); and the bands drawn on several threads against one.

#include "banddrawing.h"
#include "glyphcaches.h"
#include "pagebands.h"
#include "pagerecord.h"
#include "pagerecordsurface.h"
#include "printersheet.h"
#include "qpaintersurface.h"
#include "recordedpage.h"
#include "textface.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

QImage drawnWhole(const PrinterSheet& sheet, const Draw& draw)
{
    QImage page = whitePage();
    QPainter painter(&page);
    prepareSheet(painter, sheet);
    {
        QPainterSurface surface(painter, sheet.device, sheet.drawingArea(), Qt::white);
        surface.setStartFont("Courier New", fontHeightForPoints(10, kDpi));
        draw(surface);
    }
    painter.end();
    return page;
}

// The bands of `rows` rows each put together again.
QImage drawnInBands(const PrinterSheet& sheet, const PageRecord& record, int rows, int threads)
{
    QImage page = whitePage();
    const PageBands bands = bandsOf(rows);
    int next = 0;
    const KeepBand asDrawn = [](const QImage& band) { return band.copy(); };
    drawBands(record, sheet, bands, threads, asDrawn, [&](const QImage& band, int i) {
        EXPECT_EQ(i, next++);
        EXPECT_EQ(band.size(), QSize(kPaper.width(), bands.height(i)));
        for (int y = 0; y < band.height(); ++y)
            std::memcpy(page.scanLine(bands.top(i) + y), band.constScanLine(y), size_t(band.bytesPerLine()));
    });
    EXPECT_EQ(next, bands.count());
    return page;
}

// The largest difference of a channel between two pages of one size and format.
int largestDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (qsizetype x = 0; x < a.bytesPerLine(); ++x)
            most = std::max(most, std::abs(int(p[x]) - int(q[x])));
    }
    return most;
}

int inkRows(const QImage& page)
{
    int rows = 0;
    for (int y = 0; y < page.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        rows += std::any_of(p, p + page.width(), [](QRgb c) { return qGray(c) < 128; }) ? 1 : 0;
    }
    return rows;
}

struct BandCase {
    const char* name;
    int rows; // in each band
    QMargins strips;
    Draw draw;
};

const BandCase kCases[] = {
    { "thick lines across band edges", 40, {},
        [](DrawingSurface& s) {
            s.setPenWidth(9);
            s.moveTo({ 10, 40 });
            s.lineTo({ 200, 40 });
            s.lineTo({ 200, 121 });
            s.setPenWidth(1);
            s.moveTo({ 20, 79 });
            s.lineTo({ 220, 79 });
            s.moveTo({ 230, 170 });
            s.lineTo({ 230, 3 });
        } },
    { "small glyphs across a band edge", 40, {},
        [](DrawingSurface& s) {
            s.setFontSize(3);
            s.textOut({ 5, 30 }, "Band edge");
            s.setBrushColor(0xC0C0C0);
            s.textOut({ 5, 70 }, "on grey_");
        } },
    { "glyph images across a band edge", 60, {},
        [](DrawingSurface& s) {
            s.setFontSize(12);
            s.textOut({ -10, 20 }, "Ag");
            s.setBrushColor(0xE0E0E0);
            s.textOut({ 120, 50 }, "W");
        } },
    { "turned glyph images across band edges", 30, {},
        [](DrawingSurface& s) {
            s.setFontSize(9);
            s.textOutRotated({ 20, 170 }, "Up", 450);
            s.textOutRotated({ 200, 10 }, "On", 2700);
        } },
    { "the last band partial", 50, {},
        [](DrawingSurface& s) {
            s.setBrushColor(0x808080);
            s.fillRect({ 10, 140, 230, 180 });
            s.setPenWidth(3);
            s.moveTo({ 0, 178 });
            s.lineTo({ 240, 178 });
        } },
    { "one band only", 180, {},
        [](DrawingSurface& s) {
            s.moveTo({ 5, 5 });
            s.lineTo({ 5, 175 });
            s.setFontSize(12);
            s.textOut({ 20, 20 }, "One");
        } },
    { "a printer's strips", 32, QMargins(7, 11, 7, 11),
        [](DrawingSurface& s) {
            s.setBrushColor(0xA0A0A0);
            s.fillRect(s.clipBox());
            s.setPenWidth(5);
            s.moveTo({ -20, 0 });
            s.lineTo({ 300, 0 });
            s.moveTo({ 0, -20 });
            s.lineTo({ 0, 300 });
            s.setFontSize(3);
            s.textOut({ 10, 150 }, "Bottom strip");
        } },
    { "a sheet without drawing", 16, {}, [](DrawingSurface&) {} },
    { "lines along rows and columns, on from texts, texts of every length kept", 40, {},
        [](DrawingSurface& s) {
            s.setFontSize(2);
            s.textOut({ 10, 20 }, "at");
            s.lineTo({ 10, 20 }); // to the text's place
            s.lineTo({ 60, 20 }); // on, along a row
            s.lineTo({ 60, 90 }); // on, down a column
            s.lineTo({ 60, 90 }); // of no length
            s.lineTo({ 20, 85 }); // on, slanting within a band
            s.moveTo({ 230, 5 });
            s.lineTo({ 230, 170 }); // down the page: kept in the groups
            s.moveTo({ 200, 75 });
            s.lineTo({ 5, 75 }); // back along a row
            s.moveTo({ 5, 39 });
            s.lineTo({ 5, 41 }); // across a band's edge
            for (const size_t length : { 0, 1, 222, 223, 224, 300 })
                s.textOut({ -int32_t(length), 100 + int32_t(length / 10) }, std::string(length, 'i'));
            s.textOut({ 150, 150 }, "end");
            s.moveTo({ 150, 150 });
            s.lineTo({ 150, 125 }); // up a column from the text's place
        } },
};

} // namespace

TEST(PageBands, BandsMakeTheWholePage)
{
    for (const BandCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const PrinterSheet sheet = printerSheet(kDpi, kPaper, c.strips);
        const QImage whole = drawnWhole(sheet, c.draw);
        const QImage banded = drawnInBands(sheet, recorded(sheet, c.draw, c.rows), c.rows, 1);
        EXPECT_EQ(largestDifference(whole, banded), 0);
        EXPECT_EQ(inkRows(whole), inkRows(banded));
    }
}

TEST(PageBands, ThreadsDrawTheBytesOfOne)
{
    for (const BandCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const PrinterSheet sheet = printerSheet(kDpi, kPaper, c.strips);
        const PageRecord record = recorded(sheet, c.draw, 8);
        const QImage serial = drawnInBands(sheet, record, 8, 1);
        for (const int threads : { 2, 3, 7 }) {
            SCOPED_TRACE(threads);
            EXPECT_EQ(drawnInBands(sheet, record, 8, threads), serial);
        }
    }
}

// Threads and windows kept from sheet to sheet draw each sheet as if it were the first:
// nothing a sheet's bands wrote, in their rows or out of them, reaches the next.
TEST(PageBands, KeptThreadsDrawSheetAfterSheet)
{
    const int rows = 30;
    for (const int threads : { 1, 2, 3 }) {
        SCOPED_TRACE(threads);
        BandThreads kept(bandsOf(rows), threads);
        for (int round = 0; round < 2; ++round) {
            for (const BandCase& c : kCases) {
                SCOPED_TRACE(c.name);
                const PrinterSheet sheet = printerSheet(kDpi, kPaper, c.strips);
                const PageRecord record = recorded(sheet, c.draw, rows);
                QImage page = whitePage();
                kept.draw(
                    record, sheet, [](const QImage& band) { return band.copy(); },
                    [&](const QImage& band, int i) {
                        for (int y = 0; y < band.height(); ++y)
                            std::memcpy(page.scanLine(bandsOf(rows).top(i) + y), band.constScanLine(y),
                                size_t(band.bytesPerLine()));
                    });
                EXPECT_EQ(largestDifference(drawnWhole(sheet, c.draw), page), 0);
            }
        }
    }
}

// Text on a new sheet keeps the font, pen and brush of the one before.
TEST(PageBands, ANewSheetKeepsTheState)
{
    const PrinterSheet sheet = printerSheet(kDpi, kPaper, {});
    const Draw before = [](DrawingSurface& s) {
        s.setFontSize(4);
        s.setPenWidth(7);
        s.setBrushColor(0xC0C0C0);
    };
    const Draw after = [](DrawingSurface& s) {
        s.textOut({ 10, 40 }, "Kept");
        s.moveTo({ 10, 120 });
        s.lineTo({ 200, 120 });
    };
    PageRecord record(recordBands(sheet, bandsOf(30)));
    {
        PageRecordSurface surface(
            record, sheet.device, sheet.drawingArea(), kDotsPerMeter, [&] { record.clear(); });
        surface.setStartFont("Courier New", fontHeightForPoints(10, kDpi));
        before(surface);
        surface.moveTo({ 0, 0 });
        surface.lineTo({ 100, 0 });
        surface.newSheet();
        after(surface);
    }
    const QImage whole = drawnWhole(sheet, [&](DrawingSurface& s) {
        before(s);
        after(s);
    });
    EXPECT_EQ(drawnInBands(sheet, record, 30, 1), whole);
}

// The recording surface answers as the page's own surface: text widths and font heights.
TEST(PageBands, TheRecordAnswersAsThePage)
{
    const PrinterSheet sheet = printerSheet(kDpi, kPaper, {});
    PageRecord record;
    PageRecordSurface recording(record, sheet.device, sheet.drawingArea(), kDotsPerMeter);
    QImage page = whitePage();
    QPainter painter(&page);
    QPainterSurface drawing(painter, sheet.device, sheet.drawingArea(), Qt::white);
    recording.setStartFont("Courier New", fontHeightForPoints(10, kDpi));
    drawing.setStartFont("Courier New", fontHeightForPoints(10, kDpi));
    for (const int points : { 0, 1, 10, -12, 100, 2147483647 }) {
        SCOPED_TRACE(points);
        EXPECT_EQ(recording.setFontSize(points), drawing.setFontSize(points));
        EXPECT_EQ(recording.textOut({ 3, 4 }, "Width \xC0\xC1"), drawing.textOut({ 3, 4 }, "Width \xC0\xC1"));
        EXPECT_EQ(recording.clipBox(), drawing.clipBox());
    }
}

TEST(PageBands, Split)
{
    struct Row {
        int height;
        int rows;
        int count;
        int last; // rows in the last band
    };
    const Row rows[] = { { 180, 50, 4, 30 }, { 180, 60, 3, 60 }, { 180, 180, 1, 180 }, { 180, 500, 1, 180 },
        { 1, 16, 1, 1 }, { 0, 16, 0, 0 } };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.height << " rows in bands of " << r.rows);
        const PageBands bands { QSize(10, r.height), r.rows, kDotsPerMeter };
        EXPECT_EQ(bands.count(), r.count);
        if (r.count > 0) {
            EXPECT_EQ(bands.height(bands.count() - 1), r.last);
        }
    }
    const PageBands a4 = pageBands(QSize(4958, 7017), kDotsPerMeter);
    EXPECT_GE(a4.rows, 16);
    EXPECT_LE(qsizetype(a4.rows) * 4958 * 4, qsizetype(2) << 20);
}

// A rule down the whole sheet, with bands of one row, is kept once in each group of bands,
// not in every band it crosses: the record does not grow as the bands grow thinner.
TEST(PageBands, ATallRuleIsKeptOnceAGroup)
{
    const PrinterSheet sheet = printerSheet(kDpi, kPaper, {});
    const Draw rule = [](DrawingSurface& s) {
        s.moveTo({ 100, 0 });
        s.lineTo({ 100, 180 });
    };
    const PageRecord thin = recorded(sheet, rule, 1);
    const PageRecord thick = recorded(sheet, rule, 180);
    // Each group keeps what the one band keeps, and the bands it touches (three bytes).
    const size_t groups = (180 + PageRecord::kGroupBands - 1) / PageRecord::kGroupBands;
    EXPECT_LE(thin.stepBytes(), groups * (thick.stepBytes() + 3));
    EXPECT_EQ(drawnInBands(sheet, thin, 1, 2), drawnWhole(sheet, rule));
}

namespace {

// Band `i` of `record` drawn as the band threads draw it, on a page of its own; the
// operations passed over are added to `passedOver`.
QImage drawnBand(
    const PrinterSheet& sheet, const PageRecord& record, const PageBands& bands, int i, size_t& passedOver)
{
    QImage page = whitePage();
    QPainter painter(&page);
    prepareSheet(painter, sheet);
    const QRect area = sheet.drawingArea();
    const QRect rows(area.x(), bands.top(i) - sheet.printable.y(), area.width(), bands.height(i));
    painter.setClipRect(rows, Qt::IntersectClip);
    DrawingSettings wholePage;
    wholePage.wholePageArea = QRect(-sheet.printable.topLeft(), sheet.paper.size());
    wholePage.wholePageClip = area;
    passedOver += drawPageRecord(
        record, i, painter, GlyphCaches::ofThisThread(), sheet.device, wholePage, area & rows);
    return page;
}

// The cell of `text` at 10 points on the page, from `at`: what its background covers.
DeviceRect cellOf(DevicePoint at, std::string_view text)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(kDotsPerMeter);
    device.setDotsPerMeterY(kDotsPerMeter);
    TextFace face(kDpi);
    face.setStartFont("Courier New", fontHeightForPoints(10, kDpi), device);
    return { at.x, at.y, at.x + face.drawnWidth(text), at.y + face.cellHeight() };
}

struct CoverCase {
    const char* name;
    int rows;
    Draw draw;
    size_t passedOver; // over every band
};

const CoverCase kCovers[] = {
    { "a text under a later, larger text", 180,
        [](DrawingSurface& s) {
            s.textOut({ 40, 40 }, "gjy");
            s.setFontSize(24);
            s.textOut({ 10, 10 }, "WWWW");
        },
        1 },
    { "a label written again at its place", 180,
        [](DrawingSurface& s) {
            s.textOut({ 40, 40 }, "007");
            s.textOut({ 40, 40 }, "007");
            s.textOut({ 40, 40 }, "_07"); // the rule reaches a column left of the cell
        },
        2 },
    { "labels written again and again at a few places: only the last at each shows", 180,
        [](DrawingSurface& s) {
            for (int i = 0; i < 200; ++i)
                s.textOut({ 10 + (i % 5) * 45, 20 + (i % 5) * 30 }, std::to_string(100 + i));
        },
        195 },
    { "a text under a fill of just its cell: ink left of it shows", 180,
        [](DrawingSurface& s) {
            s.textOut({ 40, 40 }, "_gjy"); // the rule reaches a column left of its cell
            s.setBrushColor(0x808080);
            s.fillRect(cellOf({ 40, 40 }, "_gjy"));
        },
        0 },
    { "a text under its cell and the spare of its ink", 180,
        [](DrawingSurface& s) {
            s.textOut({ 40, 40 }, "gjy");
            const DeviceRect cell = cellOf({ 40, 40 }, "gjy");
            s.fillRect({ cell.left - kInkColumnsSpare, cell.top - kInkRowsSpare,
                cell.right + kInkColumnsSpare, cell.bottom + kInkRowsSpare });
        },
        1 },
    { "lines are drawn even under a later fill", 180,
        [](DrawingSurface& s) {
            s.setPenWidth(3);
            s.moveTo({ 30, 50 });
            s.lineTo({ 100, 50 });
            s.fillRect({ 25, 25, 111, 76 });
        },
        0 },
    { "a fill under a fill, a turned text under a fill", 180,
        [](DrawingSurface& s) {
            s.fillRect({ 60, 60, 80, 80 });
            s.setBrushColor(0xC0C0C0);
            s.textOutRotated({ 120, 120 }, "Up", 900);
            s.setBrushColor(0x404040);
            s.fillRect({ 0, 0, 240, 180 });
        },
        2 },
    { "small texts among many lines: not worth looking over", 180,
        [](DrawingSurface& s) {
            for (int i = 0; i < 2000; ++i) {
                s.moveTo({ i % 240, 0 });
                s.lineTo({ i % 240, 180 });
            }
            s.textOut({ 40, 40 }, "007");
            s.textOut({ 40, 40 }, "007");
        },
        0 },
    { "nothing is hidden by what comes before it", 180,
        [](DrawingSurface& s) {
            s.setBrushColor(0x808080);
            s.fillRect({ 0, 0, 240, 180 });
            s.textOut({ 40, 40 }, "on top");
        },
        0 },
    { "a band of more operations than are looked at is drawn whole", 180,
        [](DrawingSurface& s) {
            for (int i = 0; i < 70'000; ++i)
                s.fillRect({ i % 200, i % 150, 20 + i % 200, 20 + i % 150 });
            s.fillRect({ 0, 0, 240, 180 });
        },
        0 },
    { "a text hidden in one band, not in the next", 30,
        [](DrawingSurface& s) {
            s.setFontSize(12);
            s.textOut({ 20, 20 }, "Ag");
            s.fillRect({ 0, 0, 240, 30 });
        },
        1 },
};

} // namespace

// An operation that a later text's cell or fill paints over, within the band, is not drawn:
// the bands still make the whole page, and only what is wholly covered is passed over.
TEST(PageBands, WhatLaterCoversIsPassedOver)
{
    for (const CoverCase& c : kCovers) {
        SCOPED_TRACE(c.name);
        const PrinterSheet sheet = printerSheet(kDpi, kPaper, {});
        const PageRecord record = recorded(sheet, c.draw, c.rows);
        const PageBands bands = bandsOf(c.rows);
        QImage banded = whitePage();
        size_t passedOver = 0;
        for (int i = 0; i < bands.count(); ++i) {
            const QImage band = drawnBand(sheet, record, bands, i, passedOver);
            for (int y = bands.top(i); y < bands.top(i) + bands.height(i); ++y)
                std::memcpy(banded.scanLine(y), band.constScanLine(y), size_t(band.bytesPerLine()));
        }
        const QImage whole = drawnWhole(sheet, c.draw);
        EXPECT_EQ(largestDifference(whole, banded), 0);
        EXPECT_EQ(passedOver, c.passedOver);
    }
}
