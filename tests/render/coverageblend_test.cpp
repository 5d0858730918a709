// Glyph coverage, kept as runs or as it is, blended straight into a page against the painter's drawing of the
// same black as a premultiplied image: the same bits on every page format blended on, at the clip's and the
// page's edges, for no, full and every partial coverage; and the painter states the blend must leave to the
// painter.

#include "coverageblend.h"

#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace {

// A page of `format` whose pixels run through every level of each channel; premultiplied
// pixels keep their channels within their alpha.
QImage stripedPage(QImage::Format format, QSize size)
{
    QImage page(size, format);
    for (int y = 0; y < size.height(); ++y) {
        uchar* row = page.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const int v = (x * 37 + y * 101) % 256;
            if (format == QImage::Format_Grayscale8) {
                row[x] = uchar(v);
                continue;
            }
            const int a = format == QImage::Format_RGB32 ? 255 : (x * 53 + y * 11) % 256;
            reinterpret_cast<QRgb*>(row)[x] = qRgba(v % (a + 1), (v * 3) % (a + 1), (255 - v) % (a + 1), a);
        }
    }
    return page;
}

QImage coverageOf(QSize size, const std::function<int(int, int)>& value)
{
    QImage coverage(size, QImage::Format_Alpha8);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            coverage.scanLine(y)[x] = uchar(value(x, y));
    }
    return coverage;
}

QImage asBlack(const QImage& coverage)
{
    QImage black(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < coverage.height(); ++y) {
        for (int x = 0; x < coverage.width(); ++x)
            reinterpret_cast<QRgb*>(black.scanLine(y))[x] = uint32_t(coverage.constScanLine(y)[x]) << 24;
    }
    return black;
}

// Every byte of both images, the unused alpha of RGB32 included: each is a copy of one page.
bool sameBits(const QImage& a, const QImage& b)
{
    return a.sizeInBytes() == b.sizeInBytes()
        && std::memcmp(a.constBits(), b.constBits(), size_t(a.sizeInBytes())) == 0;
}

using PainterState = std::function<void(QPainter&)>;

// `coverage` at `at` on `page`, drawn by the painter and blended, each under `setup`;
// false where the blend does not take the painter.
bool drawBoth(const QImage& page, const QImage& coverage, QPoint at, const PainterState& setup, QImage& drawn,
    QImage& blended, qsizetype plainPixels = CoverageRuns::kPlainPixels)
{
    drawn = page.copy();
    {
        QPainter painter(&drawn);
        setup(painter);
        painter.drawImage(at, asBlack(coverage));
    }
    blended = page.copy();
    QPainter painter(&blended);
    setup(painter);
    const std::optional<CoverageBlend> pixels = CoverageBlend::forPainter(painter);
    if (!pixels)
        return false;
    pixels->blend(CoverageRuns(coverage, plainPixels), at);
    return true;
}

const QImage::Format kFormats[]
    = { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8 };

} // namespace

TEST(CoverageBlend, SameBitsAsThePainterDraws)
{
    std::mt19937 random(20261217);
    const QImage every = coverageOf({ 16, 16 }, [](int x, int y) { return y * 16 + x; });
    const QImage none = coverageOf({ 9, 5 }, [](int, int) { return 0; });
    const QImage full = coverageOf({ 9, 5 }, [](int, int) { return 255; });
    // Runs of 0 and 255 four pixels wide and not, odd widths leaving a tail.
    const QImage mixed = coverageOf({ 13, 7 }, [&](int x, int y) {
        const int pick = int(random() % 4);
        return (x / 4 + y) % 3 == 0 ? 0
            : (x / 4 + y) % 3 == 1  ? 255
            : pick == 0             ? 1
            : pick == 1             ? 254
                                    : int(random() % 256);
    });
    const QRect clipBox(4, 3, 20, 14);
    const PainterState noClip = [](QPainter&) {};
    const PainterState rectClip = [&](QPainter& p) { p.setClipRect(clipBox); };
    const PainterState zoomedClip = [](QPainter& p) {
        p.scale(1.5, 1.5);
        p.setClipRect(QRect(3, 2, 11, 9));
        p.resetTransform();
    };
    const PainterState emptyClip = [](QPainter& p) { p.setClipRect(QRect()); };
    const struct {
        const char* name;
        const QImage& coverage;
        QPoint at;
        const PainterState& setup;
    } cases[] = {
        { "every coverage within the page", every, { 6, 4 }, noClip },
        { "every coverage across the left and top edges", every, { -5, -7 }, noClip },
        { "every coverage across the right and bottom edges", every, { 22, 17 }, noClip },
        { "every coverage across the clip's left and top", every, { 1, 0 }, rectClip },
        { "every coverage across the clip's right and bottom", every, { 14, 9 }, rectClip },
        { "every coverage under a clip set through a zoom", every, { 2, 1 }, zoomedClip },
        { "no coverage", none, { 3, 3 }, rectClip },
        { "full coverage across the clip", full, { 20, 13 }, rectClip },
        { "runs of none and full, with a tail", mixed, { 5, 6 }, noClip },
        { "wholly outside the clip", mixed, { 24, 1 }, rectClip },
        { "wholly outside the page", mixed, { -20, 30 }, noClip },
        { "an empty clip", every, { 0, 0 }, emptyClip },
    };
    for (const QImage::Format format : kFormats) {
        const QImage page = stripedPage(format, { 28, 21 });
        for (const auto& c : cases) {
            for (const qsizetype plainPixels : { qsizetype(0), CoverageRuns::kPlainPixels }) {
                SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(int(format))
                    + (plainPixels == 0 ? ", as runs" : ", as it is"));
                QImage drawn;
                QImage blended;
                ASSERT_TRUE(drawBoth(page, c.coverage, c.at, c.setup, drawn, blended, plainPixels));
                EXPECT_TRUE(sameBits(blended, drawn));
                EXPECT_EQ(CoverageRuns(c.coverage, plainPixels).toImage(), c.coverage);
            }
        }
    }
}

// A painter whose drawing the blend cannot reproduce is left to draw the image itself, and
// coverageAsBlack gives it the image to draw.
TEST(CoverageBlend, LeavesToThePainterWhatItCannotReproduce)
{
    const QImage coverage = coverageOf({ 11, 6 }, [](int x, int y) { return (x * 40 + y * 9) % 256; });
    const struct {
        const char* name;
        QImage::Format format;
        PainterState setup;
    } cases[] = {
        { "a page with straight alpha", QImage::Format_ARGB32, [](QPainter&) {} },
        { "a 24-bit page", QImage::Format_RGB888, [](QPainter&) {} },
        { "a clip of two rectangles", QImage::Format_RGB32,
            [](QPainter& p) { p.setClipRegion(QRegion(0, 0, 5, 5) + QRegion(7, 7, 6, 3)); } },
        { "a transform", QImage::Format_RGB32, [](QPainter& p) { p.translate(1, 0); } },
        { "an opacity", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); } },
        { "a composition", QImage::Format_ARGB32_Premultiplied,
            [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage page
            = stripedPage(c.format == QImage::Format_RGB888 ? QImage::Format_RGB32 : c.format, { 16, 12 })
                  .convertToFormat(c.format);
        QImage drawn;
        QImage blended;
        EXPECT_FALSE(drawBoth(page, coverage, { 2, 3 }, c.setup, drawn, blended));
        QImage fallback = page.copy();
        {
            QPainter painter(&fallback);
            c.setup(painter);
            painter.drawImage(QPoint(2, 3), coverageAsBlack(coverage));
        }
        EXPECT_TRUE(sameBits(fallback, drawn));
    }
}
