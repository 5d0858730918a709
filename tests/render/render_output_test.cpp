// tessaglyph-render on real files, its PNG and PDF output measured: lengths in millimetres,
// sheets per form feed, text size on paper, Cyrillic glyphs.

#include "ink.h"
#include "renderprocess.h"
#include "surfacefixture.h"
#include "udrawer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kMmPerInch = 25.4;

enum class Format { Png, Pdf };

// Renders `lines` to the format at `dpi` and gives the band `area` of sheet `page`, in
// device units of that resolution.
QImage renderedArea(
    RenderFixture& f, const QStringList& lines, Format format, int dpi, QRect area, int page = 1)
{
    const QString file = f.commandFile("page.txt", lines);
    const QString out = f.path(format == Format::Png ? "page.png" : "page.pdf");
    const RenderRun r = f.run({ "--dpi", QString::number(dpi), "-o", out, file });
    EXPECT_EQ(r.exitCode, 0) << r.err;
    if (format == Format::Pdf)
        return f.rasterisePdf(out, page, dpi, area);
    QImageReader::setAllocationLimit(512); // megabytes: a 600 dpi page is 140
    const QImage image(out);
    return image.copy(area & image.rect()); // copy() would fill what lies outside with black
}

} // namespace

// LL 100 after XP 10 is 100 mm long on the page: to within one device unit on paper,
// 377 or 378 pixels on a 96 dpi screen. The same for a line down.
TEST(RenderOutput, LinesAreTrueToLength)
{
    struct Row {
        Format format;
        int dpi;
    };
    const Row rows[] = { { Format::Pdf, 600 }, { Format::Png, 96 }, { Format::Pdf, 300 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(QString("%1 at %2 dpi")
                         .arg(row.format == Format::Pdf ? "pdf" : "png")
                         .arg(row.dpi)
                         .toStdString());
        RenderFixture f;
        const double length = 100 / kMmPerInch * row.dpi;
        const int margin = int(10 / kMmPerInch * row.dpi);
        const int band = 8;
        const int pageWidth = int(210 / kMmPerInch * row.dpi);
        const QImage across = renderedArea(f, { "XP 10", "YP 10", "LL 100" }, row.format, row.dpi,
            QRect(0, margin - band, pageWidth, 2 * band));
        const QRect h = inkBounds(across);
        EXPECT_LE(std::abs(h.width() - length), 1.0) << h.width();
        EXPECT_EQ(h.left(), margin);
        const QImage down = renderedArea(f, { "XP 10", "YP 10", "LD 100" }, row.format, row.dpi,
            QRect(margin - band, 0, 2 * band, int(150 / kMmPerInch * row.dpi)));
        EXPECT_LE(std::abs(inkBounds(down).height() - length), 1.0) << inkBounds(down).height();
    }
    // 100 mm at 96 dpi is 100 / 25.4 * 96 = 377.95 pixels: 377 or 378 of them.
    RenderFixture f;
    const int width
        = inkBounds(renderedArea(f, { "XP 10", "YP 10", "LL 100" }, Format::Png, 96, QRect(0, 30, 793, 16)))
              .width();
    EXPECT_TRUE(width == 377 || width == 378) << width;
}

// One PDF page per sheet; on the screen every page lands on the one image.
TEST(RenderOutput, FormFeedStartsASheetOnPaperOnly)
{
    struct Row {
        QStringList lines;
        int pages;
    };
    const Row rows[] = {
        { { "LL 10" }, 1 },
        { { "LL 10", "FF", "LL 10" }, 2 },
        { { "FF", "FF", "LL 10" }, 3 },
        { { "LL 10", "FF" }, 1 }, // FF on the last entry does nothing
        { { "LL 10", "FF", "# end" }, 2 }, // but before a comment it does
        { { "LL 10", "ff", "LL 10" }, 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lines.join('|').toStdString());
        RenderFixture f;
        const QString file = f.commandFile("ff.txt", row.lines);
        const RenderRun r = f.run({ "-o", f.path("ff.pdf"), file });
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(f.pdfPages(f.path("ff.pdf")), row.pages);
    }

    RenderFixture f;
    const QStringList twoPages { "XP 10", "YP 10", "LL 50", "FF", "XP 10", "YP 30", "LL 50" };
    const QImage screen = renderedArea(f, twoPages, Format::Png, 96, QRect(0, 0, 793, 1123));
    EXPECT_EQ(inkBounds(screen), QRect(37, 36, 188, 78)); // both lines, 10 and 30 mm down
    const QImage second = renderedArea(f, twoPages, Format::Pdf, 96, QRect(0, 0, 793, 1123), 2);
    EXPECT_EQ(inkBounds(second), QRect(37, 112, 188, 2)); // the second line alone
}

// TS 12 is 12 points on paper: at 600 dpi an em of 100 units, and the capital H as tall as
// the face's cap height at that em, which for a Courier New-like face is 0.55 to 0.75 em.
TEST(RenderOutput, TextSizeIsTrueOnPaper)
{
    RenderFixture f;
    const int dpi = 600;
    const int em = int(std::lround(12.0 * dpi / 72));
    const QImage cell
        = renderedArea(f, { "XP 10", "YP 10", "TS 12", "TX H" }, Format::Pdf, dpi, QRect(236, 236, 200, 200));
    const QRect h = inkBounds(cell);
    QFont face("Courier New");
    face.setPixelSize(em);
    const QFontMetricsF metrics(face);
    EXPECT_NEAR(h.height(), metrics.capHeight(), 1.5);
    EXPECT_GE(h.height(), 0.55 * em);
    EXPECT_LE(h.height(), 0.75 * em);
    EXPECT_NEAR(h.top(), metrics.ascent() - metrics.capHeight(), 1.5); // the cell's top at the point
}

// Each letter its own glyph: a font without Cyrillic would draw the same empty box for all.
TEST(RenderOutput, CyrillicIsDrawnWithRealGlyphs)
{
    const QString letters = QString::fromUtf8("ЖЩЯфёБД№");
    QStringList lines { "TS 24" };
    for (int i = 0; i < letters.size(); ++i)
        lines << "XP 10" << QString("YP %1").arg(10 + 15 * i) << "TX " + letters.mid(i, 1);
    RenderFixture f;
    const QString file = f.commandFile("cyrillic.txt", lines);
    const RenderRun r = f.run({ "-o", f.path("cyrillic.png"), file });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QImage page(f.path("cyrillic.png"));
    std::vector<QImage> glyphs;
    for (int i = 0; i < letters.size(); ++i) {
        const int top = (10 + 15 * i) * 96 * 10 / 254;
        glyphs.push_back(page.copy(37, top, 40, 40));
        EXPECT_FALSE(inkBounds(glyphs.back()).isNull()) << i;
    }
    for (size_t i = 0; i < glyphs.size(); ++i) {
        for (size_t j = i + 1; j < glyphs.size(); ++j)
            EXPECT_FALSE(sameInk(glyphs[i], glyphs[j]))
                << letters.mid(int(i), 1).toStdString() << " and " << letters.mid(int(j), 1).toStdString();
    }
}

// The unprintable strip moves the drawing: the origin and the clip are the printable area.
TEST(RenderOutput, OffsetsMoveTheOriginOnPaper)
{
    RenderFixture f;
    const QString file = f.commandFile("offset.txt", { "XP -5", "YP 10", "LL 20" });
    const RenderRun r = f.run({ "--offset", "100,50", "-o", f.path("offset.pdf"), file });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QImage band = f.rasterisePdf(f.path("offset.pdf"), 1, 600, QRect(0, 250, 1000, 100));
    // From -118 to 354 in the printable area: from its edge (100 on the sheet) to 454.
    EXPECT_EQ(inkBounds(band), QRect(100, 35, 354, 2));
}

// A PNG is written as 8-bit grey. Nothing is lost: a page of text and lines, turned text
// included, has no pixel that is not grey on the colour image it is drawn on.
TEST(RenderOutput, PngIsGreyAndLosesNothing)
{
    SurfaceFixture page(QSize(600, 400), 96);
    tdrawer drawer;
    for (const char* line : { "XP 10", "YP 10", "LL 100", "LD 50", "TS 14", "TX Text \xC6", "TD 30",
             "TT turned", "TS 40", "TX W" })
        drawer.Lines.append(line);
    drawer.Draw(page.surface());
    EXPECT_TRUE(page.image().allGray());

    RenderFixture f;
    const QString file
        = f.commandFile("page.txt", { "XP 10", "YP 10", "LL 100", "TX Grey", "TD 45", "TT turned" });
    const RenderRun r = f.run({ "-o", f.path("page.png"), file });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QImage png(f.path("page.png"));
    EXPECT_EQ(png.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(inkBounds(png).left(), 37);
}
