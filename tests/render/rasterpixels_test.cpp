// Lines, fills and small glyphs written straight into a raster page come out exactly as
// the painter draws them.

#include "glyphcells.h"
#include "painterfacts.h"
#include "qpaintersurface.h"
#include "rasterpixels.h"
#include "surfacefixture.h"
#include "udrawer.h"

#include <QPainter>
#include <QPicture>
#include <QRawFont>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What the page should show, on either path.
struct Setting {
    QRect clip; // on the image
    QColor brush;
    QImage::Format format;
    QPoint moved; // the painter's origin on the image
};

// The page drawn by the pass on an image, with direct writes on or off.
QImage drawn(
    const Page& page, const Setting& s, bool direct, const std::function<void(QPainterSurface&)>& extra = {})
{
    DrawingSettings settings;
    settings.directPixels = direct;
    QImage image(page.size, s.format);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(s.moved);
        SurfaceDevice device;
        device.dpiX = device.dpiY = device.fontDpi = page.dpi;
        QPainterSurface surface(painter, device, s.clip.translated(-s.moved), s.brush, {}, settings);
        surface.setStartFont("Courier New", fontHeightForPoints(10, page.dpi));
        tdrawer drawer;
        for (const std::string& line : page.lines)
            drawer.Lines.append(line);
        drawer.Draw(surface);
        if (extra)
            extra(surface);
    }
    return image;
}

// The grid of the big-file benchmark: short strokes and two-letter labels.
std::vector<std::string> grid(int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back("XP " + std::to_string(i * 7 % 100));
        lines.push_back("YP " + std::to_string(i * 3 % 70));
        lines.insert(lines.end(), { "LL 5", "LD 5", "TX ab", "LR 5", "LU 5", "SP" });
    }
    return lines;
}

} // namespace

// A table of pages, each on white, grey and coloured backgrounds, in the two formats a page
// or a window is painted in, with the clip box the whole image and a part of it, and the
// painter moved or not (a printer-like page is moved to its printable area): within the
// clip box the two paths give the same pixels, to the last bit.
TEST(DirectPixels, PagesComeOutAsThePainterDrawsThem)
{
    const Page pages[] = {
        { "grid", 96, QSize(420, 300), grid(300) },
        { "letters", 96, QSize(700, 300),
            { "LM 2", "TM 2", "TX The quick brown fox, 0123456789 +-*/ ()[]{}_|~", "MD 6",
                "TX \xC0\xC1\xC2\xC3\xC4\xC5 \xE0\xE1\xE2 \xA7\xB9 \x01\x09\x7F \xAB\xBB\x96\x97", "MD 6",
                "TS 8", "TX Small gjpqy", "TS 30", "MD 4", "TL WMQ@j", "TS 46", "MD 12", "TX Agj_",
                "BT buffered text", "TS 10", "MD 20", "TB 8", "TB 100" } },
        { "cut-by-the-edges", 96, QSize(300, 200),
            { "XP 0", "YP 0", "MR 1", "MU 1", "TX Edges all round", "LL 200", "LD 200", "XP 70", "YP 50",
                "TX cut at the right edge", "YP 51", "XP 0", "TX cut at the bottom", "XP 30", "YP 0", "LU 10",
                "LD 100", "LR 100" } },
        { "turned-and-large", 96, QSize(500, 400),
            { "XP 20", "YP 80", "TD 90", "TT Up", "TD 0", "TS 60", "TX Big", "TS 10", "YP 60", "TX small",
                "TD 45", "TT tilted" } },
        { "printer-300dpi", 300, QSize(1200, 800), grid(80) },
    };
    for (const Page& page : pages) {
        for (const QColor brush : { QColor(Qt::white), QColor(192, 192, 192), QColor(30, 120, 200) }) {
            for (const QImage::Format format :
                { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
                for (const QRect clip : { QRect(QPoint(0, 0), page.size), QRect(13, 17, 150, 95) }) {
                    for (const QPoint moved : { QPoint(0, 0), QPoint(7, -5) }) {
                        SCOPED_TRACE(testing::Message()
                            << page.name << ", brush " << brush.name().toStdString() << ", format " << format
                            << ", clip " << clip.width() << ", moved " << moved.x());
                        const Setting s { clip, brush, format, moved };
                        const QImage painted = drawn(page, s, false).copy(clip);
                        EXPECT_TRUE(drawn(page, s, true).copy(clip) == painted);
                    }
                }
            }
        }
    }
}

// Each glyph that is drawn from a cell is one whose ink stays within it; the others are
// left to Qt, text and all. Both kinds occur in the face the view uses: the underscore
// reaches below the cell.
TEST(DirectPixels, GlyphsWhoseInkLeavesTheirCellHaveNone)
{
    QRawFont font = QRawFont::fromFont([] {
        QFont f("Courier New");
        f.setPixelSize(13);
        return f;
    }());
    ASSERT_TRUE(font.isValid());
    const int advance = qRound(font.averageCharWidth());
    GlyphCells::Style style { QSize(advance, 15), 12, QColor(Qt::white), QImage::Format_RGB32,
        QPainter::TextAntialiasing };
    GlyphCells& cells = GlyphCells::forThisThread();
    const quint32 w = font.glyphIndexesForString("W").value(0);

    const QImage* own = cells.find(font, 1000, w, style);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->size(), style.cell);

    EXPECT_EQ(cells.find(font, 1000, font.glyphIndexesForString("_").value(0), style), nullptr);
    style.cell = QSize(2, 15); // narrower than the W
    EXPECT_EQ(cells.find(font, 1000, w, style), nullptr);
    style.cell = QSize(advance, 4); // shorter than it
    EXPECT_EQ(cells.find(font, 1000, w, style), nullptr);
}

// The cache empties itself when full; a pass that outgrows it still draws every glyph as
// the painter does. A hundred backgrounds of 26 capitals at 40 points are some 22 MB of cells.
TEST(DirectPixels, TheCellCacheKeepsToItsBudget)
{
    const Page page { "many-backgrounds", 96, QSize(1400, 900), {} };
    const auto manyBackgrounds = [](QPainterSurface& surface) {
        surface.setFontSize(40);
        for (int i = 0; i < 100; ++i) {
            surface.setBrushColor(Rgb(0x030507 * i) & 0xFFFFFF);
            surface.textOut({ (i % 2) * 30, (i % 14) * 60 }, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        }
    };
    const Setting s { QRect(QPoint(0, 0), page.size), QColor(Qt::white), QImage::Format_RGB32, QPoint() };
    const unsigned before = GlyphCells::forThisThread().generation();
    const QImage direct = drawn(page, s, true, manyBackgrounds);
    EXPECT_GT(GlyphCells::forThisThread().generation(), before);
    EXPECT_LE(GlyphCells::forThisThread().bytes(), kGlyphCellBudget);
    EXPECT_TRUE(direct == drawn(page, s, false, manyBackgrounds));
}

// Direct writes are taken only where the painter would write the very same pixels.
TEST(DirectPixels, OnlyWhereThePainterWouldWriteTheSame)
{
    struct Case {
        const char* name;
        QImage::Format format;
        std::function<void(QPainter&)> setUp;
        QRect clip;
        bool direct;
    };
    const QRect whole(0, 0, 64, 48);
    const Case cases[] = {
        { "plain page", QImage::Format_RGB32, [](QPainter&) {}, whole, true },
        { "premultiplied page", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, whole, true },
        { "clip box inside the painter's clip", QImage::Format_RGB32,
            [](QPainter& p) { p.setClipRect(QRect(5, 5, 40, 30)); }, QRect(10, 10, 20, 20), true },
        { "painter clipped narrower", QImage::Format_RGB32,
            [](QPainter& p) { p.setClipRect(QRect(5, 5, 10, 10)); }, whole, false },
        { "clip box past the image", QImage::Format_RGB32, [](QPainter&) {}, QRect(0, 0, 65, 48), false },
        { "moved by whole pixels", QImage::Format_RGB32, [](QPainter& p) { p.translate(3, 2); },
            QRect(-3, -2, 64, 48), true },
        { "moved past the image", QImage::Format_RGB32, [](QPainter& p) { p.translate(1, 0); }, whole,
            false },
        { "moved by half a pixel", QImage::Format_RGB32, [](QPainter& p) { p.translate(0.5, 0); },
            QRect(0, 0, 60, 40), false },
        { "scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(2, 2); }, whole, false },
        { "half opaque", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }, whole, false },
        { "composed", QImage::Format_RGB32,
            [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }, whole, false },
        { "grey page", QImage::Format_Grayscale8, [](QPainter&) {}, whole, false },
        { "16-bit page", QImage::Format_RGB16, [](QPainter&) {}, whole, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(whole.size(), c.format);
        QPainter painter(&image);
        c.setUp(painter);
        EXPECT_EQ(RasterPixels::forPainter(PainterFacts::of(painter), c.clip).has_value(), c.direct);
    }
    QPicture picture;
    QPainter recording(&picture);
    EXPECT_FALSE(RasterPixels::forPainter(PainterFacts::of(recording), whole).has_value())
        << "not a raster image";
    QImage image(whole.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    const auto pixels = RasterPixels::forPainter(PainterFacts::of(painter), whole);
    ASSERT_TRUE(pixels);
    EXPECT_FALSE(pixels->pixelOf(QColor(0, 0, 0, 128))) << "a colour that must be blended";
    EXPECT_EQ(pixels->pixelOf(QColor(10, 20, 30)), qRgb(10, 20, 30));
}
