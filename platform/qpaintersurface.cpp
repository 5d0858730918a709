#include "qpaintersurface.h"

#include "ansi.h"
#include "deviceclip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Pen widths beyond this draw nothing more on any page; it keeps Qt's stroker sane.
constexpr int kMaxPenWidth = kMaxCellHeight;

// The em size the face is measured at to relate its cell to its em.
constexpr int kReferenceEm = 1000;

QColor toQColor(Rgb c)
{
    return QColor(
        static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QRectF toRectF(const QRect& r)
{
    return QRectF(r.x(), r.y(), r.width(), r.height());
}

} // namespace

QPainterSurface::QPainterSurface(QPainter& painter, const SurfaceDevice& device, QRect clip,
    QColor brushColor, std::function<void()> newSheet)
    : m_painter(painter)
    , m_device(device)
    , m_clip(clip)
    , m_brushColor(brushColor)
    , m_newSheet(std::move(newSheet))
    , m_metrics(QFont())
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBackgroundMode(Qt::OpaqueMode);  // the brush is solid
    m_painter.setBackground(m_brushColor);
    applyPen();
    setStartFont(m_painter.font().family(), 0);
}

QPainterSurface::~QPainterSurface() = default;

void QPainterSurface::setStartFont(const QString& face, int32_t height)
{
    m_face = face;
    QFont reference(face);
    reference.setPixelSize(kReferenceEm);
    const double cell = QFontMetricsF(reference, m_painter.device()).height();
    m_cellPerEm = cell > 0 ? cell / kReferenceEm : 1.0;
    applyFont(height);
}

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

DevicePoint QPainterSurface::penPosition() const
{
    return m_pen;
}

void QPainterSurface::moveTo(DevicePoint p)
{
    m_pen = p;
}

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
        const QRectF box = toRectF(m_clip).adjusted(-reach, -reach, reach, reach);
        if (const auto visible = clipLine(line, box))
            m_painter.drawLine(*visible);
    }
    m_pen = p;
}

// Whether a point lies so near the clip box that a line to it needs no cutting.
bool QPainterSurface::withinLineReach(DevicePoint p) const
{
    const int64_t reach = m_penWidth + 1;
    return p.x >= int64_t{m_clip.x()} - reach && p.x <= int64_t{m_clip.x()} + m_clip.width() + reach &&
           p.y >= int64_t{m_clip.y()} - reach && p.y <= int64_t{m_clip.y()} + m_clip.height() + reach;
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

// The sum of the glyphs' advances, as Qt lays out unshaped text. The advance of each byte
// is looked up once per font. Characters that Qt treats specially (controls, the soft
// hyphen) or that the face lacks (drawn from a fallback face) send the whole text Qt's
// own way.
int QPainterSurface::textWidth(std::string_view bytes, const QString& s)
{
    qreal width = 0;
    for (const char c : bytes) {
        qreal& advance = m_advances[static_cast<unsigned char>(c)];
        if (advance == kUnknownAdvance)
            advance = plainAdvance(static_cast<unsigned char>(c));
        if (advance == kSpecialAdvance)
            return m_metrics.horizontalAdvance(s);
        width += advance;
    }
    return qRound(width);
}

qreal QPainterSurface::plainAdvance(unsigned char b) const
{
    const char16_t c = ansiToUnicode(b);
    if (c < 0x20 || c == 0x7F || c == 0x98 || c == 0xAD)
        return kSpecialAdvance;
    const QList<quint32> glyph = m_rawFont.glyphIndexesForString(QString(QChar(c)));
    if (glyph.size() != 1 || glyph.front() == 0)
        return kSpecialAdvance;
    return m_rawFont.advancesForGlyphIndexes(glyph).front().x();
}

int32_t QPainterSurface::textOut(DevicePoint at, std::string_view text)
{
    const QString s = fromAnsi(text);
    const int width = textWidth(text, s);
    const QRectF cell(at.x, at.y, width, m_cellHeight);
    if (!s.isEmpty() && cell.intersects(toRectF(m_clip)))
        m_painter.drawText(QPointF(at.x, double(at.y) + m_ascent), s);
    return width;
}

// Escapement turns counterclockwise as seen; Qt's rotation turns clockwise on a Y-down device.
void QPainterSurface::textOutRotated(DevicePoint at, std::string_view text, int32_t escapement)
{
    const QString s = fromAnsi(text);
    if (s.isEmpty())
        return;
    const double reach = double(textWidth(text, s)) + m_cellHeight;
    if (!withinReach(QPointF(at.x, at.y), reach, toRectF(m_clip)))
        return;
    const QTransform kept = m_painter.transform();
    m_painter.translate(at.x, at.y);
    m_painter.rotate(-(escapement % 3600) / 10.0);
    m_painter.drawText(QPointF(0, m_ascent), s);
    m_painter.setTransform(kept);
}

int32_t QPainterSurface::setFontSize(int32_t points)
{
    const int32_t height = fontHeightForPoints(points, m_device.fontDpi);
    applyFont(height);
    return height;
}

// The em in pixels for a height by the rule of the system's font description: a negative
// height is the em itself, a positive one the whole cell, 0 the default.
int QPainterSurface::emPixelsFor(int32_t height) const
{
    double em = 0;
    if (height < 0)
        em = -double(height);
    else if (height > 0)
        em = std::round(height / m_cellPerEm);
    else
        em = int32::mulDiv(10, m_device.fontDpi, 72);
    const double cap = std::min(double(kMaxCellHeight), std::floor(kMaxCellHeight / m_cellPerEm));
    return static_cast<int>(std::clamp(em, 1.0, std::max(cap, 1.0)));
}

void QPainterSurface::applyFont(int32_t height)
{
    m_font = QFont(m_face);
    m_font.setPixelSize(emPixelsFor(height));
    m_font.setKerning(false);  // text goes out glyph by glyph, at the face's own advances
    m_font.setStyleStrategy(QFont::PreferNoShaping);
    m_painter.setFont(m_font);
    m_metrics = m_painter.fontMetrics();
    m_rawFont = QRawFont::fromFont(m_font);
    m_advances.fill(kUnknownAdvance);
    m_ascent = m_metrics.ascent();
    m_cellHeight = m_metrics.height();
}

void QPainterSurface::setBrushColor(Rgb color)
{
    m_brushColor = toQColor(color);
    m_painter.setBackground(m_brushColor);
}

DeviceRect QPainterSurface::clipBox() const
{
    return {m_clip.x(), m_clip.y(), m_clip.x() + m_clip.width(), m_clip.y() + m_clip.height()};
}

void QPainterSurface::fillRect(const DeviceRect& r)
{
    const int64_t left = std::max<int64_t>(r.left, m_clip.x());
    const int64_t top = std::max<int64_t>(r.top, m_clip.y());
    const int64_t right = std::min<int64_t>(r.right, int64_t{m_clip.x()} + m_clip.width());
    const int64_t bottom = std::min<int64_t>(r.bottom, int64_t{m_clip.y()} + m_clip.height());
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
