// Lines on a painter that records (a QPicture, as the print preview keeps its sheets): played
// at the recording's size or larger they cover exactly the pixels of their fill; played
// smaller, however small, each still shows along its whole length.

#include "qpaintersurface.h"

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr QSize kPage(240, 240);

struct Line {
    DevicePoint from, to;
};

// Lines both ways, each at another place, so that every fraction of a pixel they fall on
// when shown smaller comes up; some run back.
std::vector<Line> gridLines()
{
    std::vector<Line> lines;
    for (int i = 0; i < 8; ++i) {
        const int at = 17 + 27 * i + i % 3;
        lines.push_back(i % 2 ? Line { { 228, at }, { 11, at } } : Line { { 11, at }, { 228, at } });
        lines.push_back(i % 2 ? Line { { at, 9 }, { at, 230 } } : Line { { at, 230 }, { at, 9 } });
    }
    return lines;
}

// The pixels the surface fills for a line of pen `width` (see QPainterSurface::lineTo).
QRect linePixels(const Line& line, int width)
{
    const int before = width / 2;
    if (line.from.y == line.to.y) {
        const int left = line.from.x < line.to.x ? line.from.x : line.to.x + 1;
        return QRect(left, line.from.y - before, std::abs(line.to.x - line.from.x), width);
    }
    const int top = line.from.y < line.to.y ? line.from.y : line.to.y + 1;
    return QRect(line.from.x - before, top, width, std::abs(line.to.y - line.from.y));
}

QPicture recorded(const std::vector<Line>& lines, int width)
{
    QPicture picture;
    QPainter recording(&picture);
    SurfaceDevice device;
    device.dpiX = device.dpiY = device.fontDpi = 600;
    QPainterSurface surface(recording, device, QRect(QPoint(0, 0), kPage), Qt::white);
    surface.setPenWidth(width);
    for (const Line& line : lines) {
        surface.moveTo(line.from);
        surface.lineTo(line.to);
    }
    return picture;
}

QImage played(const QPicture& picture, double scale)
{
    QImage image((QSizeF(kPage) * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    return image;
}

bool isInk(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
}

} // namespace

TEST(PictureLines, ShownAtTheirSizeOrLargerTheyCoverTheirFillsPixels)
{
    const std::vector<Line> lines = gridLines();
    for (const int width : { 1, 2, 3, 4 }) {
        const QPicture picture = recorded(lines, width);
        for (const double scale : { 1.0, 2.0, 3.0 }) {
            SCOPED_TRACE(testing::Message() << "width " << width << " scale " << scale);
            QImage filled((QSizeF(kPage) * scale).toSize(), QImage::Format_RGB32);
            filled.fill(Qt::white);
            {
                QPainter painter(&filled);
                painter.scale(scale, scale);
                for (const Line& line : lines)
                    painter.fillRect(linePixels(line, width), Qt::black);
            }
            EXPECT_TRUE(played(picture, scale) == filled);
        }
    }
}

// A line of a pen two units wide shown at a twelfth of its size would be a sixth of a pixel
// wide: it shows a pixel wide, at its place within a pixel, at every pixel along it.
TEST(PictureLines, ShownSmallerEachShowsAlongItsWholeLength)
{
    const std::vector<Line> lines = gridLines();
    for (const int width : { 1, 2, 3 }) {
        const QPicture picture = recorded(lines, width);
        for (const double scale : { 1.0 / 2, 1.0 / 3, 1.0 / 4, 0.3, 1.0 / 6, 1.0 / 8, 1.0 / 12 }) {
            const QImage image = played(picture, scale);
            for (const Line& line : lines) {
                SCOPED_TRACE(testing::Message()
                    << "width " << width << " scale " << scale << ": " << line.from.x << "," << line.from.y
                    << " to " << line.to.x << "," << line.to.y);
                const QRect pixels = linePixels(line, width);
                const bool horizontal = line.from.y == line.to.y;
                // Across the line: the pixels its area touches, and one either side.
                const int acrossFrom
                    = int(std::floor((horizontal ? pixels.top() : pixels.left()) * scale)) - 1;
                const int acrossTo
                    = int(std::ceil((horizontal ? pixels.bottom() + 1 : pixels.right() + 1) * scale)) + 1;
                // Along it, all but a pixel at each end.
                const int alongFrom = int(std::ceil((horizontal ? pixels.left() : pixels.top()) * scale)) + 1;
                const int alongTo
                    = int(std::floor((horizontal ? pixels.right() + 1 : pixels.bottom() + 1) * scale)) - 1;
                int gaps = 0;
                for (int along = alongFrom; along < alongTo; ++along) {
                    bool ink = false;
                    for (int across = acrossFrom; across <= acrossTo && !ink; ++across)
                        ink = horizontal ? isInk(image, along, across) : isInk(image, across, along);
                    gaps += !ink;
                }
                EXPECT_EQ(gaps, 0);
            }
        }
    }
}
