#include "qpaintersurface.h"

#include "deviceclip.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Pen widths beyond this draw nothing more on any page; it keeps Qt's stroker sane.
constexpr int kMaxPenWidth = kMaxCellHeight;

QColor toQColor(Rgb c)
{
    return QColor(
        static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

} // namespace

QPainterSurface::QPainterSurface(QPainter& painter, const SurfaceDevice& device, QRect clip,
    QColor brushColor, std::function<void()> newSheet)
    : m_painter(painter)
    , m_device(device)
    , m_clip(clip)
    , m_brushColor(brushColor)
    , m_newSheet(std::move(newSheet))
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBackgroundMode(Qt::OpaqueMode); // the brush is solid
    m_painter.setBackground(m_brushColor);
    applyPen();
    setStartFont(m_painter.font().family(), 0);
}

QPainterSurface::~QPainterSurface() = default;

int32_t QPainterSurface::deviceCaps(DeviceCap cap) const
{
    switch (cap) {
    case DeviceCap::LogPixelsX:
        return m_device.dpiX;
    case DeviceCap::LogPixelsY:
        return m_device.dpiY;
    case DeviceCap::PhysicalOffsetX:
        return m_device.offsetX;
    case DeviceCap::PhysicalOffsetY:
        return m_device.offsetY;
    case DeviceCap::Technology:
        return m_device.technology;
    }
    return 0;
}

DevicePoint QPainterSurface::penPosition() const { return m_pen; }

void QPainterSurface::moveTo(DevicePoint p) { m_pen = p; }

// A flat-capped stroke from a to b covers the pixels whose centres lie between the caps:
// from a up to b's pixel, b's own pixel not included, when it runs toward larger
// coordinates. A line running toward smaller ones is moved by one unit along those axes
// so that, again, a's pixel is drawn and b's is not.
//
// The line is cut to the clip box widened by more than the pen's width, so the part that
// shows is drawn exactly as the whole line would be.
void QPainterSurface::lineTo(DevicePoint p)
{
    const QPointF shift(p.x < m_pen.x ? 1 : 0, p.y < m_pen.y ? 1 : 0);
    const QLineF line(QPointF(m_pen.x, m_pen.y) + shift, QPointF(p.x, p.y) + shift);
    if (withinLineReach(m_pen) && withinLineReach(p)) {
        m_painter.drawLine(line);
    } else {
        const double reach = m_penWidth + 2.0;
        const QRectF box = QRectF(m_clip).adjusted(-reach, -reach, reach, reach);
        if (const auto visible = clipLine(line, box))
            m_painter.drawLine(*visible);
    }
    m_pen = p;
}

// Whether a point lies so near the clip box that a line to it needs no cutting.
bool QPainterSurface::withinLineReach(DevicePoint p) const
{
    const int64_t reach = m_penWidth + 1;
    return p.x >= int64_t { m_clip.x() } - reach && p.x <= int64_t { m_clip.x() } + m_clip.width() + reach
        && p.y >= int64_t { m_clip.y() } - reach && p.y <= int64_t { m_clip.y() } + m_clip.height() + reach;
}

void QPainterSurface::setPenWidth(int32_t width)
{
    m_penWidth = std::clamp(width, 0, kMaxPenWidth);
    applyPen();
}

void QPainterSurface::applyPen()
{
    m_painter.setPen(QPen(Qt::black, m_penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

void QPainterSurface::setBrushColor(Rgb color)
{
    m_brushColor = toQColor(color);
    m_painter.setBackground(m_brushColor);
}

DeviceRect QPainterSurface::clipBox() const
{
    return { m_clip.x(), m_clip.y(), m_clip.x() + m_clip.width(), m_clip.y() + m_clip.height() };
}

void QPainterSurface::fillRect(const DeviceRect& r)
{
    const int64_t left = std::max<int64_t>(r.left, m_clip.x());
    const int64_t top = std::max<int64_t>(r.top, m_clip.y());
    const int64_t right = std::min<int64_t>(r.right, int64_t { m_clip.x() } + m_clip.width());
    const int64_t bottom = std::min<int64_t>(r.bottom, int64_t { m_clip.y() } + m_clip.height());
    if (left < right && top < bottom)
        m_painter.fillRect(QRect(int(left), int(top), int(right - left), int(bottom - top)), m_brushColor);
}

// A printer may start the new page with a fresh painter state; the surface's settings
// carry over to the new sheet.
void QPainterSurface::newSheet()
{
    if (m_newSheet)
        m_newSheet();
    m_painter.setBackgroundMode(Qt::OpaqueMode);
    m_painter.setBackground(m_brushColor);
    applyPen();
    m_painter.setFont(m_font);
}
