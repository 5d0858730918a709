// Pages whose fast paths once drew other than Qt: each row is a page and a set-up, drawn
// with every fast path off, without the glyph images, and with all of them (see
// fastpathpage.h for what may differ).

#include "fastpathpage.h"
#include "glyphcells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row {
    const char* name;
    PageSetup setup;
    std::vector<std::string> lines;
};

CommandList listOf(const std::vector<std::string>& lines)
{
    CommandList list;
    for (const std::string& line : lines)
        list.append(line);
    return list;
}

PageSetup scaledScreen(qreal ratio)
{
    return { .ratio = ratio, .size = QSize(260, 130), .clip = QRect(0, 0, 260, 130) };
}

PageSetup zoomedScreen(double zoom, qreal ratio = 1.0, QPointF moved = {})
{
    PageSetup setup {
        .ratio = ratio, .size = QSize(260, 130), .moved = moved, .clip = QRect(0, 0, 260, 130)
    };
    zoomTo(setup, zoom);
    return setup;
}

} // namespace

// Lines, the page's clearing and text on a painter scaled as the view zooms: lines along an
// axis and fills are written where Qt's stroke and fill under the scale put them, pens
// thinner than a device pixel included, which Qt blends in at part of their opacity; text
// that Qt fills as paths at the zoom is copied from glyph images taken at the zoom.
TEST(FastPaths, DrawAsQtDrawsAtEveryZoom)
{
    const std::vector<std::string> page { "LM 2", "TM 2", "TX Small text, lines", "MD 5", "LL 30", "LD 10",
        "TS 12", "TX \xC0\xC1 gjpqy_", "SP", "XP 1", "YP 20", "LL 50", "YP 33", "LL 150", "XP 0", "YP 41",
        "LL 150", "TM 30", "XP 10", "YP 10", "LL 50", "LD 40", "LR 50", "LU 400", "XP 5", "YP 5", "LL 40",
        "LD 20", "LR 30", "LU 20", "TD 90", "TT turned", "TS 36", "XP 2", "YP 60", "TX Sg", "TD 30",
        "TT Sg" };
    for (const double zoom : { 0.25, 0.33, 0.5, 0.67, 0.75, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0 }) {
        for (const qreal ratio : { 1.0, 1.5 }) {
            for (const QPointF moved : { QPointF(), QPointF(0.5, 0.5), QPointF(3, 7) }) {
                const PageSetup setup = zoomedScreen(zoom, ratio, moved);
                SCOPED_TRACE(setup.describe());
                EXPECT_EQ(fastPathFaults(listOf(page), setup), "");
            }
        }
    }
}

// Text under a zoom whose glyphs fall at every fraction of a pixel: copied from glyph cells
// taken at that fraction and scale, it must come out as Qt draws it, on each brush and
// format, painters moved by part of a pixel, and device pixel ratios; and the cells must be
// taken wherever the painter scales the page and Qt does not fill the glyphs as paths (at
// 100 % and a ratio of 1 the page has none of them; at a scale of 8 the glyphs are paths).
TEST(FastPaths, GlyphCellsUnderAZoomDrawAsQtDraws)
{
    std::vector<std::string> page { "LM 0", "TM 0", "TS 8" };
    for (int i = 0; i < 12; ++i) {
        page.insert(page.end(),
            { "XP " + std::to_string(i), "YP " + std::to_string(i * 5),
                "TX Line " + std::to_string(i * 37) + " gjpqy_ Wim" });
    }
    page.insert(page.end(), { "TS 14", "XP 3", "YP 70", "TX AVWx|", "TS 5", "XP 1", "YP 80", "TX tiny,.;" });
    const QColor brushes[] = { Qt::white, QColor(60, 60, 60), QColor(255, 255, 200) };
    for (const double zoom : { 0.33, 0.5, 0.67, 0.75, 1.5, 2.0, 4.0 }) {
        for (const qreal ratio : { 1.0, 1.25, 2.0 }) {
            for (const QPointF moved : { QPointF(), QPointF(0.5, 0.5), QPointF(0.25, 0.75) }) {
                for (const QColor& brush : brushes) {
                    PageSetup setup = zoomedScreen(zoom, ratio, moved);
                    setup.brush = brush;
                    setup.format
                        = brush == Qt::white ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
                    SCOPED_TRACE(setup.describe());
                    GlyphCells::forThisThread().clear();
                    EXPECT_EQ(fastPathFaults(listOf(page), setup), "");
                    if (zoom * ratio != 1.0 && zoom * ratio < 5) {
                        EXPECT_GT(GlyphCells::forThisThread().bytes(), 0);
                    }
                }
            }
        }
    }
}

TEST(FastPaths, DrawAsQtDraws)
{
    const std::vector<std::string> large { "TS 60", "XP 2", "YP 2", "TX Sg", "TD 30", "XP 40", "YP 30",
        "TT Sg" };
    const std::vector<std::string> small { "LM 2", "TM 2", "TX Small text, lines", "MD 5", "LL 30", "LD 10",
        "TS 12", "TX \xC0\xC1\xC2 gjpqy_", "SP", "XP 1", "YP 20", "LL 50" };
    const std::vector<std::string> longLines { "YP 33", "LL 150", "XP 0", "YP 41", "LL 150", "TM 30", "XP 10",
        "YP 10", "LL 50", "LD 40", "LR 50", "LU 400" };
    const Row rows[] = {
        // Glyph images placed on the device were tested against the clip box where the
        // surface sees it, so text to the right of the strip's width vanished.
        { "sheet moved by its strips",
            { .printer = true,
                .dpi = 600,
                .strips = QPoint(400, 40),
                .size = QSize(1000, 300),
                .moved = QPointF(400, 40),
                .clip = QRect(0, 0, 600, 260),
                .painterClipped = true },
            { "TS 10", "XP 1", "YP 1", "TX HHH", "XP 14", "YP 1", "TX HHH" } },
        // The glyph images were taken at the font's size in logical pixels and stretched to
        // the device's pixels.
        { "large text at ratio 1.25", scaledScreen(1.25), large },
        { "large text at ratio 1.5", scaledScreen(1.5), large },
        { "large text at ratio 2", scaledScreen(2), large },
        { "small text and lines at ratio 1.5", scaledScreen(1.5), small },
        { "small text and lines at ratio 2", scaledScreen(2), small },
        // A line along an axis was filled as the rectangle of its pixels on a painter moved
        // by half a pixel, where Qt's stroke rounds to other pixels.
        { "lines on a painter moved by half a pixel",
            { .printer = true, .dpi = 72, .moved = QPointF(0.5, 0.5), .painterClipped = true },
            { "LM 20", "TM 30", "XP 10", "YP 10", "LL 50", "LD 40", "LR 50", "LU 40" } },
        // ... and at a device pixel ratio, where Qt scales the stroke and the rectangle apart.
        { "lines at ratio 1.5", scaledScreen(1.5), longLines },
        { "lines at ratio 1.25", scaledScreen(1.25), longLines },
        // Qt rounds the coverage of a few edge pixels of a glyph that the device's edge cuts
        // otherwise from one drawing to the next, by up to 37 grey levels here; the image is
        // of the glyph cut there, and the tolerance wider.
        { "large text cut by the page's edge", { .printer = true, .dpi = 1200, .strips = QPoint(8, 5) },
            { "TL World", "TXHello" } },
        // An 8-pixel em at 72 dpi under a zoom of 8 is 64 pixels, where Qt turns from its
        // glyph cache to paths; turned, Qt's own product of the transform came out just
        // under it and the surface's at it, and the glyph images stood in for glyphs that Qt
        // copied from its cache at whole pixels, a pixel away.
        { "turned text at the size where Qt turns to paths",
            [] {
                PageSetup setup { .dpi = 72,
                    .format = QImage::Format_Grayscale8,
                    .size = QSize(144, 200),
                    .moved = QPointF(3.5, 5.5),
                    .clip = QRect(0, 0, 144, 200) };
                zoomTo(setup, 8);
                return setup;
            }(),
            { "TD -20", "TT   X", "TD 20", "TT rffff2" } },
        { "an underscore cut by the page's edge",
            { .dpi = 72, .format = QImage::Format_ARGB32_Premultiplied, .passes = 2 },
            { "TX d", "TS 72", "TT36", "TT eTS -12", "TX b", "TX d", "TS 72", "TT72", "TT eTS 72",
                "TT" + std::string(72, '_') + "72", "TT72" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fastPathFaults(listOf(row.lines), row.setup), "") << row.setup.describe();
    }
}
