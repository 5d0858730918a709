/*
 * Draws text and lines straight on the painter, while the target surface keeps the pen position,
 * the font and the text measure. Both use the same painter, so each direct drawing saves its state
 * and restores it afterwards.
 */
#include "svgsurface.h"

#include "ansi.h"

#include <QFontMetricsF>
#include <QPen>

#include <algorithm>

SvgSurface::SvgSurface(QPainterSurface& target, QPainter& painter)
    : m_target(target)
    , m_painter(painter)
{
}

void SvgSurface::setPenWidth(int32_t width)
{
    // Kept here too, since lineTo builds its own pen.
    m_penWidth = width;
    m_target.setPenWidth(width);
}

void SvgSurface::lineTo(DevicePoint p)
{
    const DevicePoint from = m_target.penPosition();
    m_painter.save();
    // Qt takes width 0 as a hairline that ignores scaling, so the width is at least 1.
    m_painter.setPen(QPen(Qt::black, std::max(1, m_penWidth), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    m_painter.drawLine(QLineF(from.x, from.y, p.x, p.y));
    m_painter.restore();
    // The target did not see the line, so its pen is moved to the end for the next one.
    m_target.moveTo(p);
}

int32_t SvgSurface::textOut(DevicePoint at, std::string_view text)
{
    const int32_t width = m_target.textFace().textWidth(text);
    m_painter.save();
    m_painter.translate(at.x, at.y);
    drawText(text, width);
    m_painter.restore();
    return width;
}

void SvgSurface::textOutRotated(DevicePoint at, std::string_view text, int32_t escapement)
{
    const int32_t width = m_target.textFace().textWidth(text);
    m_painter.save();
    m_painter.translate(at.x, at.y);
    // The escapement is in tenths of a degree counter-clockwise, while QPainter turns clockwise:
    // 900 becomes -90.
    m_painter.rotate(-escapement / 10.0);
    drawText(text, width);
    m_painter.restore();
}

void SvgSurface::drawText(std::string_view text, int32_t width)
{
    const QFont& font = m_target.font();
    const QFontMetricsF metrics(font);
    if (m_painter.backgroundMode() == Qt::OpaqueMode)
        m_painter.fillRect(QRectF(0, 0, width, metrics.ascent() + metrics.descent()), m_painter.background());
    // The cell is already filled above; the caller's restore() brings the mode back.
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    m_painter.drawText(QPointF(0, metrics.ascent()), fromAnsi(text));
}
