// Glyphs drawn from the glyph image cache against the same glyphs filled by Qt: the same
// pixels for text that is not turned, within a quarter pixel's shift for turned text. Both
// images of every page are written to the temporary directory for a look.

#include "glyphimages.h"
#include "rasterpixels.h"
#include "surfacefixture.h"
#include "udrawer.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

QImage render(const Page& page, bool glyphImages)
{
    DrawingSettings settings;
    settings.glyphImages = settings.directPixels = glyphImages;
    SurfaceFixture f(page.size, page.dpi, {}, settings);
    tdrawer drawer;
    for (const std::string& line : page.lines)
        drawer.Lines.append(line);
    drawer.Draw(f.surface());
    return f.image().copy();
}

struct Difference {
    int pixels = 0; // pixels that differ
    int largest = 0; // the largest difference in grey levels
    long total = 0; // the sum of the differences
    int inked = 0; // pixels that are not white in Qt's image
};

Difference compare(const QImage& qt, const QImage& cached)
{
    Difference d;
    for (int y = 0; y < qt.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(qt.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(cached.constScanLine(y));
        for (int x = 0; x < qt.width(); ++x) {
            if (qGray(a[x]) != 255)
                ++d.inked;
            const int diff = std::abs(qGray(a[x]) - qGray(b[x]));
            if (diff != 0) {
                ++d.pixels;
                d.total += diff;
                d.largest = std::max(d.largest, diff);
            }
        }
    }
    return d;
}

// The page drawn by Qt and from the glyph images, both kept in the temporary directory, and
// how they differ.
Difference drawnBothWays(const Page& page)
{
    const QImage qt = render(page, false);
    const QImage cached = render(page, true);
    const QString dir = QDir::temp().filePath("tessaglyph-glyph-images");
    QDir().mkpath(dir);
    qt.save(QDir(dir).filePath(QString("%1-qt.png").arg(page.name)));
    cached.save(QDir(dir).filePath(QString("%1-cached.png").arg(page.name)));
    const Difference d = compare(qt, cached);
    EXPECT_GT(d.inked, 1000) << "the page shows text";
    return d;
}

} // namespace

// Text that is not turned stands at whole pixels: each glyph image is the coverage Qt fills
// for the same outline, glyphs cut by the page's edges included. Qt rounds an outline's
// points a little differently at another place on the page, which shows as a grey level or
// two at a few edge pixels: at most 4 levels, at fewer than 1 in 1000 inked pixels.
TEST(GlyphImages, TextThatIsNotTurnedIsDrawnAsQtDrawsIt)
{
    const Page pages[] = {
        { "letters-600dpi", 600, QSize(2400, 600),
            { "LM 2", "TM 2", "TX The quick brown fox, 0123456789 +-*/", "MD 8",
                "TX \xC0\xC1\xC2\xC3\xC4\xC5 \xE0\xE1\xE2 \xA7\xB9 \x01\x09\x7F" } },
        { "large-96dpi", 96, QSize(900, 400), { "TS 60", "TX WMgjQ@", "TS 120", "MD 30", "TL Ag" } },
        { "cut-by-the-edges", 600, QSize(700, 300),
            { "XP 0", "YP 0", "MR 1", "MU 1", "TX Edges all round", "YP 1", "XP 1",
                "TX cut at the bottom" } },
        { "over-lines", 300, QSize(1200, 500),
            { "LM 5", "TM 5", "LL 80", "MU 1", "ML 0", "XP 0", "TS 24", "TL HHH", "YP 20", "LR 80" } },
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        const Difference d = drawnBothWays(page);
        EXPECT_LE(d.largest, 4);
        EXPECT_LT(d.pixels * 1000, d.inked) << d.pixels << " of " << d.inked << " differ";
    }
}

// A turned glyph is taken at the nearest sixteenth of a pixel, which shades its edge pixels
// a little lighter or darker. The tolerance: no pixel differs by more than 16 of 255 grey
// levels, and the differences average under one level over the text's inked pixels.
TEST(GlyphImages, TurnedTextIsWithinASixteenthOfAPixelOfQt)
{
    const Page pages[] = {
        { "turned-30", 600, QSize(1800, 1000), { "XP 2", "YP 40", "TD 30", "TT Turned 30 degrees" } },
        { "turned-90", 600, QSize(500, 1800), { "XP 2", "YP 70", "TD 90", "TT Up the page" } },
        { "turned-225", 96, QSize(900, 900), { "XP 200", "YP 150", "TS 60", "TD 225", "TT Upside" } },
        { "turned-300", 600, QSize(1600, 1400), { "XP 10", "YP 5", "TD 300", "TT Turned 300 degrees" } },
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        const Difference d = drawnBothWays(page);
        EXPECT_LE(d.largest, 16);
        EXPECT_LT(double(d.total) / d.inked, 1.0) << d.pixels << " of " << d.inked << " differ";
    }
}

// The cache stays within its budget however many glyphs pass through it.
TEST(GlyphImages, TheCacheKeepsToItsBudget)
{
    GlyphImages& cache = GlyphImages::forThisThread();
    Page page { "many-sizes", 96, QSize(1200, 800), {} };
    for (int size = 50; size < 400; size += 7) {
        page.lines.push_back("TS " + std::to_string(size));
        page.lines.push_back("TL ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
    }
    render(page, true);
    EXPECT_GT(cache.bytes(), 0);
    EXPECT_LE(cache.bytes(), kGlyphImageBudget);
}
