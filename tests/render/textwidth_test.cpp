// Text as the system's text output measures and draws it: every byte one glyph with its own
// advance, rounded to whole device units; the width of a text the sum of its bytes'; the
// glyphs drawn at those advances; the width of the size asked for above the size cap.

#include "ink.h"
#include "surfacefixture.h"
#include "udrawer.h"

#include <QFont>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The advance of `c` in `face` at an em of `em` units, rounded.
int advanceOf(const QString& face, int em, QChar c)
{
    QFont font(face);
    font.setPixelSize(em);
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> glyph = raw.glyphIndexesForString(QString(c));
    return int(std::lround(raw.advancesForGlyphIndexes(glyph, QRawFont::UseDesignMetrics)[0].x()));
}

// Where the pen is after a pass of `lines` on the surface.
DevicePoint penAfter(SurfaceFixture& f, tdrawer& drawer, const std::vector<std::string>& lines)
{
    drawer.Lines.clear();
    for (const std::string& line : lines)
        drawer.Lines.append(line);
    drawer.Draw(f.surface());
    return f.surface().penPosition();
}

} // namespace

// In a fixed-pitch face every byte takes one cell, TAB, controls and a line feed kept in an
// entry included: the pen moves by as many cells as the text has bytes.
TEST(TextWidth, EveryByteTakesOneCellInAFixedPitchFace)
{
    struct Row {
        const char* name;
        std::string text;
    };
    const Row rows[] = {
        { "letters", "ab" },
        { "a TAB", "a\tb" },
        { "control bytes",
            "a\x01\x02\x03"
            "b" },
        { "a line feed in the entry", "a\nb" },
        { "DEL and the undefined byte", "a\x7F\x98" },
        { "soft hyphen",
            "so\xAD"
            "ft" },
        { "Cyrillic", "\xC6\xD4\xDF" },
    };
    for (const int dpi : { 96, 600 }) {
        const int em = int32::mulDiv(10, dpi, 72);
        const int cell = advanceOf("Courier New", em, u'a');
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.name << " at " << dpi << " dpi");
            SurfaceFixture f(QSize(2000, 300), dpi);
            tdrawer drawer;
            const DevicePoint pen = penAfter(f, drawer, { "TX " + row.text });
            EXPECT_EQ(pen.x, cell * int(row.text.size()));
            EXPECT_EQ(drawer.Extent, cell * int(row.text.size()));
        }
        EXPECT_EQ(cell, dpi == 96 ? 8 : 50); // 0.6 em of 13 and of 83 units, rounded
    }
}

// Widths add up in any face: four TX a move the pen as far as one TX aaaa, and a text is as
// wide as its parts together.
TEST(TextWidth, WidthsAddUp)
{
    const std::vector<std::string> parts { "a", "W", "i", "fi", "\xC6", "\t", "ffl", "Te" };
    for (const char* face : { "Courier New", "DejaVu Sans", "DejaVu Serif" }) {
        for (const int dpi : { 96, 600 }) {
            SCOPED_TRACE(testing::Message() << face << " at " << dpi << " dpi");
            SurfaceFixture f(QSize(100, 100), dpi);
            f.surface().setStartFont(face, -17 * dpi / 96);
            int sum = 0;
            std::string whole;
            for (const std::string& part : parts) {
                sum += f.surface().textOut({ 10, 10 }, part);
                whole += part;
            }
            EXPECT_EQ(f.surface().textOut({ 10, 10 }, whole), sum);

            tdrawer apart;
            SurfaceFixture g(QSize(100, 100), dpi);
            const int32_t fourTimes = penAfter(g, apart, { "TX a", "TX a", "TX a", "TX a" }).x;
            tdrawer together;
            SurfaceFixture h(QSize(100, 100), dpi);
            EXPECT_EQ(penAfter(h, together, { "TX aaaa" }).x, fourTimes);
        }
    }
}

// The glyphs of a text stand at the widths the surface reports: a text drawn whole inks
// the same pixels as its characters drawn one by one at the pen positions the drawer sees.
// (Letters that reach over their neighbours' cells are left out: each text's background
// covers what reaches into its cell, on the system's text output too.)
TEST(TextWidth, GlyphsAreDrawnAtTheReportedAdvances)
{
    const std::string text = "HIn\tmo\x01u\xC6"
                             "ba";
    for (const char* face : { "Courier New", "DejaVu Sans" }) {
        SCOPED_TRACE(face);
        SurfaceFixture whole(QSize(400, 60));
        whole.surface().setStartFont(face, -23);
        whole.surface().textOut({ 5, 10 }, text);
        SurfaceFixture apart(QSize(400, 60));
        apart.surface().setStartFont(face, -23);
        int32_t x = 5;
        for (const char c : text)
            x += apart.surface().textOut({ x, 10 }, std::string(1, c));
        EXPECT_TRUE(sameInk(whole.image(), apart.image()));
        EXPECT_FALSE(inkBounds(whole.image()).isNull());
    }
}

// A control byte draws its glyph (the face's box for a character it has no picture of).
TEST(TextWidth, ControlBytesDrawTheirGlyph)
{
    SurfaceFixture f(QSize(100, 100));
    f.surface().setStartFont("Courier New", -40);
    f.surface().textOut({ 10, 10 }, "\x01");
    EXPECT_FALSE(inkBounds(f.image()).isNull());
}

// Above the size cap the glyphs are drawn at the capped size, but the pen and the extent
// move by the width of the size asked for.
TEST(TextWidth, CappedSizeKeepsTheWidthAskedFor)
{
    struct Row {
        int dpi;
        int32_t points;
    };
    const Row rows[] = { { 600, 100000 }, { 96, 1000000 }, { 600, 2000 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.points << " points at " << row.dpi << " dpi");
        SurfaceFixture f(QSize(300, 300), row.dpi);
        tdrawer drawer;
        const int32_t em = int32::mulDiv(row.points, row.dpi, 72);
        const double asked = advanceOf("Courier New", 2048, u'a') / 2048.0 * em;
        const int32_t x = penAfter(f, drawer, { "TS " + std::to_string(row.points), "TX ab" }).x;
        EXPECT_NEAR(x, 2 * asked, 2.0);
        EXPECT_EQ(drawer.Extent, std::max(x, 0));
        EXPECT_LT(f.surface().font().pixelSize(), em);
        EXPECT_LE(QFontMetrics(f.surface().font()).height(), kMaxCellHeight);
    }
}
