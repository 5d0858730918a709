#include "scaledpixels.h"

#include "painterfacts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The engine's test of two places for sameness, in 26.6 fixed point.
bool sameIn26Dot6(double a, double b) { return int((b - a) * 64.) == 0; }

// The pixels from (left, top) to (right, bottom), exclusive; empty when there are none.
QRect spanning(int left, int top, int right, int bottom)
{
    if (left >= right || top >= bottom)
        return {};
    return QRect(left, top, right - left, bottom - top);
}

// Qt's product of each 8-bit channel of a premultiplied pixel and an alpha.
uint32_t channelsTimes(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// The alpha, 0 to 255, of black at `opacity` out of 256, as Qt's 16-bit colour gives it.
uint32_t blackAlpha(int opacity)
{
    const uint32_t alpha16 = ((0xffffu * uint32_t(opacity)) >> 8) + 128;
    return (alpha16 - (alpha16 >> 8)) >> 8;
}

} // namespace

ScaledPixels::ScaledPixels(RasterPixels pixels, const QTransform& toDevice, QRect image, QRect writable)
    : m_pixels(pixels)
    , m_toDevice(toDevice)
    , m_image(image)
    , m_writable(writable)
{
}

std::optional<ScaledPixels> ScaledPixels::forPainter(const PainterFacts& facts, QRect clip)
{
    if (!facts.scalesEvenly())
        return std::nullopt;
    const std::optional<RasterPixels> pixels = RasterPixels::ofImage(facts);
    if (!pixels)
        return std::nullopt;
    const QTransform& toDevice = facts.toDevice();
    const QRect image = facts.image()->rect();
    const QRect writable = toDevice.mapRect(QRectF(clip)).toAlignedRect() & image;
    return ScaledPixels(*pixels, toDevice, image, writable);
}

// The engine fills a rectangle under a scale as the rectangle its mapped edges round to.
QRect ScaledPixels::filledPixels(const QRectF& r) const
{
    const QRectF mapped = m_toDevice.mapRect(r);
    int left = qRound(mapped.x());
    int top = qRound(mapped.y());
    int right = qRound(mapped.right());
    int bottom = qRound(mapped.bottom());
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return spanning(left, top, right, bottom);
}

bool ScaledPixels::strokeAxisLine(const QLineF& line, int penWidth, uint32_t black)
{
    const QPointF a = m_toDevice.map(line.p1());
    const QPointF b = m_toDevice.map(line.p2());
    const double scale = m_toDevice.m11();
    if (penWidth != 0 && penWidth * scale > 1) {
        const std::optional<QRect> pixels = rasterizedLinePixels(a, b, penWidth * scale);
        if (!pixels)
            return false;
        if (const QRect inside = *pixels & m_writable; !inside.isEmpty())
            m_pixels.fill(inside, black);
        return true;
    }
    // The cosmetic stroker draws a thin pen as a pixel-wide one, at the opacity of its width
    // in device pixels; it blends in the pixels of these two formats only.
    const int opacity = penWidth == 0 ? 256 : std::clamp(int(256 * double(penWidth) * scale), 0, 256);
    if (opacity < 256 && m_pixels.format() != QImage::Format_RGB32
        && m_pixels.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const std::optional<QRect> pixels = cosmeticLinePixels(a, b);
    if (!pixels)
        return false;
    const QRect inside = *pixels & m_writable;
    if (inside.isEmpty())
        return true;
    if (opacity == 256) {
        m_pixels.fill(inside, black);
    } else {
        const uint32_t alpha = blackAlpha(opacity);
        m_pixels.transform(inside, [&](uint32_t p) { return (alpha << 24) + channelsTimes(p, 255 - alpha); });
    }
    return true;
}

// The cosmetic stroker: the ends cut to the device widened by a pixel or two, in 26.6 fixed
// point; along the line from the first end's rounded pixel up to the last's, across it the
// pixel the fixed-point place lies in. A line of no length in fixed point draws nothing.
std::optional<QRect> ScaledPixels::cosmeticLinePixels(QPointF a, QPointF b) const
{
    const bool horizontal = a.y() == b.y();
    if (!horizontal && a.x() != b.x())
        return std::nullopt;
    // Along the line: `from` and `to`; across it: `at`.
    double from = horizontal ? a.x() : a.y();
    double to = horizontal ? b.x() : b.y();
    const double at = horizontal ? a.y() : a.x();
    const double alongMin = horizontal ? m_image.left() - 1 : m_image.top() - 1;
    const double alongMax = horizontal ? m_image.right() + 2 : m_image.bottom() + 2;
    const double acrossMin = horizontal ? m_image.top() - 1 : m_image.left() - 1;
    const double acrossMax = horizontal ? m_image.bottom() + 2 : m_image.right() + 2;
    if (at < acrossMin || at > acrossMax)
        return QRect();
    if ((from <= alongMin && to <= alongMin) || (from >= alongMax && to >= alongMax))
        return QRect();
    from = std::clamp(from, alongMin, alongMax);
    to = std::clamp(to, alongMin, alongMax);
    int first = int(from * 64.);
    int last = int(to * 64.);
    if (first == last)
        return QRect();
    if (first > last)
        std::swap(first, last);
    const int start = (first + 32) >> 6;
    const int end = (last + 32) >> 6;
    const int across = int(at * 64.) >> 6;
    if (start == end)
        return QRect();
    return horizontal ? spanning(start, across, end, across + 1) : spanning(across, start, across + 1, end);
}

// The rasterizer's line: its ends, the width across them relative to the line's length, its
// test against its clip widened by half the width, and its rounding of the edges to the
// pixels whose centres they enclose. A line along an axis is a rectangle standing upright;
// a level one is first turned into one.
std::optional<QRect> ScaledPixels::rasterizedLinePixels(QPointF a, QPointF b, double penWidth) const
{
    const QLineF mapped(a, b);
    double width = penWidth / mapped.length();
    if (a == b || !(width > 0.0))
        return QRect();
    const QRect& clipRect = m_image;
    const QPointF offs = QPointF(qAbs(b.y() - a.y()), qAbs(b.x() - a.x())) * width * 0.5;
    const QRectF clip(clipRect.topLeft() - offs, clipRect.bottomRight() + QPoint(1, 1) + offs);
    if (!clip.contains(a) || !clip.contains(b))
        return std::nullopt;
    QPointF pa = a;
    QPointF pb = b;
    if (sameIn26Dot6(pa.y(), pb.y())) {
        const double x = (pa.x() + pb.x()) * 0.5f;
        const double dx = qAbs(pb.x() - pa.x()) * 0.5f;
        const double y = pa.y();
        const double dy = width * dx;
        pa = QPointF(x, y - dy);
        pb = QPointF(x, y + dy);
        width = 1 / width;
    }
    if (!sameIn26Dot6(pa.x(), pb.x()))
        return std::nullopt;
    if (pa.y() > pb.y())
        std::swap(pa, pb);
    const double dy = pb.y() - pa.y();
    const double halfWidth = 0.5f * width * dy;
    double left = pa.x() - halfWidth;
    double right = pa.x() + halfWidth;
    left = std::clamp(left, double(clipRect.left()), double(clipRect.right() + 1));
    right = std::clamp(right, double(clipRect.left()), double(clipRect.right() + 1));
    const double top = std::clamp(pa.y(), double(clipRect.top()), double(clipRect.bottom() + 1));
    const double bottom = std::clamp(pb.y(), double(clipRect.top()), double(clipRect.bottom() + 1));
    if (sameIn26Dot6(left, right) || sameIn26Dot6(top, bottom))
        return QRect();
    const int iTop = int(top + 0.5f);
    const int iBottom = bottom < 0.5f ? -1 : int(bottom - 0.5f);
    const int iLeft = int(left + 0.5f);
    const int iRight = right < 0.5f ? -1 : int(right - 0.5f);
    return spanning(iLeft, iTop, iRight + 1, iBottom + 1);
}
