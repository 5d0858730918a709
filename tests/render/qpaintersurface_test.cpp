// The QPainter surface on an image: what the drawer relies on, pixel by pixel.

#include "ansi.h"
#include "ink.h"
#include "surfacefixture.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>

#include <gtest/gtest.h>

#include <climits>

namespace {

QPoint centre(const QRect& r) { return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2); }

} // namespace

// Negative: the em (character height without internal leading); positive: the whole cell;
// 0: 10 points at the font resolution. Heights Qt cannot draw are capped at the cell limit.
TEST(QPainterSurfaceFont, HeightFollowsTheFontDescriptionRule)
{
    enum class Check { Em, Cell, Capped };
    struct Row {
        int32_t height;
        Check check;
        int expected;
    };
    const Row rows[] = {
        { -83, Check::Em, 83 },
        { -13, Check::Em, 13 },
        { -1, Check::Em, 1 },
        { 0, Check::Em, 13 },
        { 94, Check::Cell, 94 },
        { 16, Check::Cell, 16 },
        { 113, Check::Cell, 113 },
        { -833333, Check::Capped, 0 },
        { 833333, Check::Capped, 0 },
        { INT32_MIN, Check::Capped, 0 },
        { INT32_MAX, Check::Capped, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        SurfaceFixture f;
        f.surface().setStartFont("Courier New", row.height);
        const QFont& font = f.surface().font();
        const int cell = QFontMetrics(font).height();
        switch (row.check) {
        case Check::Em:
            EXPECT_EQ(font.pixelSize(), row.expected);
            break;
        case Check::Cell:
            EXPECT_NEAR(cell, row.expected, 1);
            break;
        case Check::Capped:
            EXPECT_LE(cell, kMaxCellHeight);
            EXPECT_GE(cell, kMaxCellHeight - 2); // kept as large as Qt can draw
            EXPECT_GT(QFontMetrics(font).ascent(), 0);
            break;
        }
    }
}

// The height comes from the points at the surface's font resolution, whatever it draws.
TEST(QPainterSurfaceFont, SetFontSizeReportsTheHeightOfTheRule)
{
    struct Row {
        int32_t points;
        int dpi;
        int32_t height;
    };
    const Row rows[] = {
        { 10, 96, -13 },
        { 12, 600, -100 },
        { 0, 600, 0 },
        { -12, 600, 100 },
        { INT32_MAX, 600, 1 },
        { 100000, 600, -833333 },
        { -100000, 600, 833333 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.points);
        SurfaceFixture f(QSize(100, 100), row.dpi);
        EXPECT_EQ(f.surface().setFontSize(row.points), row.height);
    }
}

TEST(QPainterSurfaceText, CellTopLeftAtThePointAndWidthReturned)
{
    SurfaceFixture f;
    f.surface().setStartFont("Courier New", -40);
    const QFontMetrics fm(f.surface().font());
    const int width = f.surface().textOut({ 50, 30 }, "Hg");
    EXPECT_EQ(width, fm.horizontalAdvance("Hg"));
    const QRect ink = inkBounds(f.image());
    EXPECT_TRUE(QRect(50, 30, width, fm.height()).contains(ink)) << ink.x() << "," << ink.y();
    EXPECT_NEAR(ink.top(), 30 + fm.ascent() - fm.capHeight(), 1); // the top of the H
    EXPECT_EQ(f.surface().penPosition(), (DevicePoint { 0, 0 })); // text leaves the pen alone
}

TEST(QPainterSurfaceText, OpaqueBackgroundFillsExactlyTheCellInTheBrushColour)
{
    SurfaceFixture f;
    f.surface().setStartFont("Courier New", -40);
    f.surface().setBrushColor(0x0000FF); // red, as 0x00BBGGRR
    const int width = f.surface().textOut({ 50, 30 }, "Hg");
    const int cell = QFontMetrics(f.surface().font()).height();
    const QImage& image = f.image();
    EXPECT_EQ(paintedBounds(image), QRect(50, 30, width, cell));
    EXPECT_EQ(image.pixel(50, 30), qRgb(255, 0, 0));
}

TEST(QPainterSurfaceText, CyrillicIsDrawnWithRealGlyphs)
{
    const char* letters[] = { "\xC6", "\xD4", "\xDF", "\xE4", "\xA8" }; // Ж Ф Я д Ё
    std::vector<QImage> drawn;
    for (const char* letter : letters) {
        SurfaceFixture f(QSize(60, 60));
        f.surface().setStartFont("Courier New", -40);
        f.surface().textOut({ 5, 5 }, letter);
        drawn.push_back(f.image());
        EXPECT_FALSE(inkBounds(drawn.back()).isNull());
    }
    for (size_t i = 0; i < drawn.size(); ++i) {
        for (size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_FALSE(sameInk(drawn[i], drawn[j])) << i << " and " << j << " look alike";
    }
}

// Counterclockwise as seen, about the cell's top-left corner.
TEST(QPainterSurfaceText, RotatedTextTurnsCounterclockwise)
{
    struct Row {
        int32_t escapement;
        int sideX; // where the ink lies from the point: +1 right/below, -1 left/above
        int sideY;
        bool alongX;
    };
    const Row rows[] = {
        { 0, +1, +1, true },
        { 900, +1, -1, false },
        { 1800, -1, -1, true },
        { 2700, -1, +1, false },
        { -900, -1, +1, false },
        { 4500, +1, -1, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.escapement);
        SurfaceFixture f;
        f.surface().setStartFont("Courier New", -30);
        f.surface().textOutRotated({ 200, 150 }, "ABCDEF", row.escapement);
        const QRect ink = inkBounds(f.image());
        ASSERT_FALSE(ink.isNull());
        EXPECT_EQ(centre(ink).x() > 200 ? +1 : -1, row.sideX);
        EXPECT_EQ(centre(ink).y() > 150 ? +1 : -1, row.sideY);
        EXPECT_EQ(ink.width() > ink.height(), row.alongX);
    }
}

// Width 2 and a flat cap: the start point's pixel drawn, the end point's not, either way.
TEST(QPainterSurfaceLine, EndPixelIsNotDrawn)
{
    struct Row {
        DevicePoint from, to;
        QRect ink;
    };
    const Row rows[] = {
        { { 10, 20 }, { 30, 20 }, QRect(10, 19, 20, 2) },
        { { 30, 20 }, { 10, 20 }, QRect(11, 19, 20, 2) },
        { { 40, 10 }, { 40, 50 }, QRect(39, 10, 2, 40) },
        { { 40, 50 }, { 40, 10 }, QRect(39, 11, 2, 40) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ink.x());
        SurfaceFixture f;
        f.surface().setPenWidth(2);
        f.surface().moveTo(row.from);
        f.surface().lineTo(row.to);
        EXPECT_EQ(f.surface().penPosition(), row.to);
        EXPECT_EQ(inkBounds(f.image()), row.ink);
    }
}

// Of a text reaching past the page only the characters that can show are drawn; the page
// must come out exactly as with the whole text drawn by QPainter.
TEST(QPainterSurfaceText, TextPastThePageShowsExactlyItsVisiblePart)
{
    struct Row {
        const char* name;
        int32_t height;
        DevicePoint at;
        int32_t escapement;
    };
    const Row rows[] = {
        { "left edge", -40, { -130, 20 }, 0 },
        { "right edge", -40, { 330, 60 }, 0 },
        { "turned", -40, { -100, 250 }, 300 },
        { "upward past the top", -30, { 50, 100 }, 900 },
        { "huge", -5000, { -12000, -1500 }, 0 },
        { "huge turned", -3000, { -9000, 9300 }, 450 },
    };
    const std::string text = "ABCDEFGHIJKLMNOPQRST";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SurfaceFixture ours;
        ours.surface().setStartFont("Courier New", row.height);
        ours.surface().setBrushColor(0x00FFFF); // yellow, so that the background shows
        if (row.escapement == 0)
            ours.surface().textOut(row.at, text);
        else
            ours.surface().textOutRotated(row.at, text, row.escapement);

        // The whole text, every glyph handed to Qt, at the face's whole advances.
        SurfaceFixture whole;
        QPainter& p = whole.painter();
        const QFont& font = ours.surface().font();
        const QFontMetrics metrics(font, p.device());
        const QRawFont raw = QRawFont::fromFont(font);
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromStdString(text));
        const int advance
            = int(std::lround(raw.advancesForGlyphIndexes({ glyphs[0] }, QRawFont::UseDesignMetrics)[0].x()));
        QList<QPointF> positions;
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            positions << QPointF(double(i * advance), 0);
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        p.setPen(Qt::black);
        p.setBackgroundMode(Qt::TransparentMode);
        p.translate(row.at.x, row.at.y);
        p.rotate(-row.escapement / 10.0);
        p.fillRect(QRectF(0, 0, double(advance * glyphs.size()), metrics.height()), QColor(255, 255, 0));
        p.drawGlyphRun(QPointF(0, metrics.ascent()), run);
        EXPECT_TRUE(ours.image() == whole.image());
        EXPECT_FALSE(paintedBounds(ours.image()).isNull());
    }
}

// Lines reaching to the ends of the coordinate range show on the surface exactly as their
// visible part would, and are never handed whole to Qt.
TEST(QPainterSurfaceLine, FarCoordinatesDrawOnlyWhatShows)
{
    struct Row {
        const char* name;
        DevicePoint from, to;
        DevicePoint nearFrom, nearTo; // the same line within reach of the page
    };
    const Row rows[] = {
        { "across", { INT_MIN, 50 }, { INT_MAX, 50 }, { -20, 50 }, { 420, 50 } },
        { "back across", { INT_MAX, 50 }, { INT_MIN, 50 }, { 420, 50 }, { -20, 50 } },
        { "down", { 50, INT_MIN }, { 50, INT_MAX }, { 50, -20 }, { 50, 320 } },
        { "diagonal", { INT_MIN + 1, INT_MIN + 1 }, { INT_MAX, INT_MAX }, { -20, -20 }, { 420, 420 } },
        { "outside", { INT_MIN, INT_MIN }, { INT_MAX, INT_MIN }, { 0, -100 }, { 0, -100 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SurfaceFixture far;
        far.surface().setPenWidth(2);
        far.surface().moveTo(row.from);
        far.surface().lineTo(row.to);
        SurfaceFixture near;
        near.surface().setPenWidth(2);
        near.surface().moveTo(row.nearFrom);
        near.surface().lineTo(row.nearTo);
        EXPECT_TRUE(sameInk(far.image(), near.image()));
    }
}

TEST(QPainterSurfaceText, FarCoordinatesAndHugeSizesNeitherCrashNorHang)
{
    SurfaceFixture f(QSize(400, 300), 600);
    EXPECT_EQ(f.surface().setFontSize(100000), -833333);
    EXPECT_GT(f.surface().textOut({ INT_MAX - 5, 10 }, "Hello"), 0);
    f.surface().textOut({ INT_MIN, INT_MIN }, "Hello");
    f.surface().textOutRotated({ INT_MAX, INT_MAX }, "Hello", INT_MAX);
    f.surface().textOutRotated({ INT_MIN, 0 }, "Hello", INT_MIN);
    EXPECT_TRUE(inkBounds(f.image()).isNull());
}

// A glyph larger than the page still shows the part of it that falls on the page: here
// the left stem of an H, whose cell starts above and left of the image.
TEST(QPainterSurfaceText, HugeGlyphShowsItsPartOnThePage)
{
    SurfaceFixture f(QSize(400, 300), 600);
    f.surface().setFontSize(100000);
    const int em = f.surface().font().pixelSize();
    f.surface().textOut({ -em * 15 / 100, -em * 25 / 100 }, "H");
    EXPECT_FALSE(inkBounds(f.image()).isNull());
}

// A size whose height overflows draws at an em of one unit: five glyphs of one unit each,
// inked (if at all) inside their cell.
TEST(QPainterSurfaceText, TinyHeightFromOverflowDraws)
{
    SurfaceFixture f(QSize(100, 100), 600);
    EXPECT_EQ(f.surface().setFontSize(INT32_MAX), 1);
    EXPECT_EQ(f.surface().textOut({ 10, 10 }, "Hello"), 5);
    const QRect ink = paintedBounds(f.image());
    EXPECT_TRUE(ink.isNull() || QRect(10, 10, 5, 3).contains(ink)) << ink.x() << "," << ink.y();
}

TEST(QPainterSurfaceClip, ClipBoxAndFillStayInsideIt)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterSurface surface(painter, SurfaceDevice {}, QRect(10, 20, 100, 50), Qt::white);
    EXPECT_EQ(surface.clipBox(), (DeviceRect { 10, 20, 110, 70 }));
    surface.setBrushColor(0xFF0000); // blue
    surface.fillRect({ INT_MIN, INT_MIN, INT_MAX, INT_MAX });
    painter.end();
    EXPECT_EQ(paintedBounds(image), QRect(10, 20, 100, 50));
    EXPECT_EQ(image.pixel(10, 20), qRgb(0, 0, 255));
}

TEST(QPainterSurfaceDevice, ReportsItsDeviceValues)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    const SurfaceDevice device { 600, 300, 100, 50, DT_RASPRINTER, 600 };
    QPainterSurface surface(painter, device, QRect(0, 0, 10, 10), Qt::white);
    EXPECT_EQ(surface.deviceCaps(DeviceCap::LogPixelsX), 600);
    EXPECT_EQ(surface.deviceCaps(DeviceCap::LogPixelsY), 300);
    EXPECT_EQ(surface.deviceCaps(DeviceCap::PhysicalOffsetX), 100);
    EXPECT_EQ(surface.deviceCaps(DeviceCap::PhysicalOffsetY), 50);
    EXPECT_EQ(surface.deviceCaps(DeviceCap::Technology), DT_RASPRINTER);
}

// A printer may hand over a new page with the painter reset; font, pen and brush carry over.
TEST(QPainterSurfaceSheet, SettingsCarryOverANewSheet)
{
    QPainter* painter = nullptr;
    int sheets = 0;
    SurfaceFixture f(QSize(400, 300), 96, [&] {
        ++sheets;
        painter->setFont(QFont("DejaVu Serif", 5));
        painter->setBackgroundMode(Qt::TransparentMode);
        painter->setPen(QPen(Qt::red, 9));
    });
    painter = &f.painter();
    f.surface().setStartFont("Courier New", -40);
    f.surface().setPenWidth(2);
    f.surface().setBrushColor(0x00FF00);
    const int before = QFontMetrics(f.surface().font()).horizontalAdvance("Hg");
    f.surface().newSheet();
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(f.surface().textOut({ 50, 30 }, "Hg"), before);
    f.surface().moveTo({ 10, 200 });
    f.surface().lineTo({ 30, 200 });
    const QImage& image = f.image();
    EXPECT_EQ(image.pixel(50, 30), qRgb(0, 255, 0)); // opaque, in the brush colour
    EXPECT_EQ(inkBounds(image.copy(0, 150, 400, 150)), QRect(10, 49, 20, 2));
}

// An axis-parallel line is filled as a rectangle: exactly the pixels of the flat-capped
// stroke it stands for (the end pixel left out, a line running back moved by one unit),
// whatever its length, direction and place against the edges of the page, for the pen
// widths up to 4 (the pass draws with 2). Wider odd pens are where Qt's stroker itself
// wavers by a pixel at the half-pixel edge; the rectangle keeps to the rule.
TEST(QPainterSurfaceLine, RectanglesCoverExactlyTheStrokedPixels)
{
    const QSize page(120, 90);
    std::vector<std::pair<DevicePoint, DevicePoint>> lines;
    for (const int length : { 0, 1, 2, 3, 57, 400 }) {
        for (const int sign : { 1, -1 }) {
            const int d = sign * length;
            for (const DevicePoint from : { DevicePoint { 30, 40 }, DevicePoint { 0, 0 },
                     DevicePoint { 119, 89 }, DevicePoint { -5, 44 }, DevicePoint { 60, -1 },
                     DevicePoint { 125, 10 }, DevicePoint { 10, 92 } }) {
                lines.push_back({ from, { from.x + d, from.y } });
                lines.push_back({ from, { from.x, from.y + d } });
            }
        }
    }
    lines.push_back({ { INT32_MIN, 45 }, { INT32_MAX, 45 } });
    lines.push_back({ { 70, INT32_MAX }, { 70, INT32_MIN } });
    for (const int width : { 0, 1, 2, 3, 4 }) {
        for (const auto& [from, to] : lines) {
            SCOPED_TRACE(testing::Message()
                << "width " << width << ": " << from.x << "," << from.y << " to " << to.x << "," << to.y);
            SurfaceFixture ours(page);
            ours.surface().setPenWidth(width);
            ours.surface().moveTo(from);
            ours.surface().lineTo(to);
            EXPECT_EQ(ours.surface().penPosition(), to);

            SurfaceFixture stroked(page);
            if (from.x > -1000000 && to.x < 1000000 && from.y > -1000000 && to.y < 1000000) {
                QPainter& p = stroked.painter();
                p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
                const QPointF shift(to.x < from.x ? 1 : 0, to.y < from.y ? 1 : 0);
                p.drawLine(QLineF(QPointF(from.x, from.y) + shift, QPointF(to.x, to.y) + shift));
            } else {
                // Too far for the stroker: the visible part, from the rule itself.
                QPainter& p = stroked.painter();
                if (from.y == to.y)
                    p.fillRect(QRect(0, from.y - width / 2, page.width(), std::max(width, 1)), Qt::black);
                else
                    p.fillRect(QRect(from.x - width / 2, 0, std::max(width, 1), page.height()), Qt::black);
            }
            EXPECT_TRUE(ours.image() == stroked.image());
        }
    }
}
