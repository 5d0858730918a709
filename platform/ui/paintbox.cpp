#include "paintbox.h"

#include <QPaintEvent>
#include <QPainter>

PaintBox::PaintBox(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

// The repainted area of the image starts as the parent's background, the program paints
// on it, and the area is copied to the window, which clips it to the region repainted.
void PaintBox::paintEvent(QPaintEvent* event)
{
    if (m_held) {
        paintHeld(event->rect());
        return;
    }
    if (!onPaint)
        return;
    const qreal ratio = devicePixelRatio();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_image.size() != pixels || m_image.devicePixelRatio() != ratio) {
        m_image = QImage(pixels, QImage::Format_RGB32);
        m_image.setDevicePixelRatio(ratio);
    }
    // Fonts measured on the image as on the box.
    m_image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    m_image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    m_paintRect = event->rect();
    {
        QPainter painter(&m_image);
        if (const QWidget* parent = parentWidget()) {
            painter.setBrushOrigin(-pos());
            painter.fillRect(m_paintRect, parent->palette().brush(parent->backgroundRole()));
        }
        painter.setFont(font());
        struct CanvasScope {
            QPainter*& canvas;
            ~CanvasScope() { canvas = nullptr; }
        } scope { m_canvas };
        m_canvas = &painter;
        onPaint();
    }
    QPainter window(this);
    const QRectF source(QPointF(m_paintRect.topLeft()) * ratio, QSizeF(m_paintRect.size()) * ratio);
    window.drawImage(QRectF(m_paintRect), m_image, source);
}

void PaintBox::hold(const QString& note)
{
    m_held = true;
    m_note = note;
    update();
}

void PaintBox::release()
{
    m_held = false;
    m_note.clear();
    update();
}

// The kept image where it still covers the box, the parent's background elsewhere (the
// box may have grown since), and the note on a strip of the window's colour.
void PaintBox::paintHeld(const QRect& area)
{
    QPainter window(this);
    if (const QWidget* parent = parentWidget()) {
        window.setBrushOrigin(-pos());
        window.fillRect(area, parent->palette().brush(parent->backgroundRole()));
    }
    window.drawImage(QPointF(0, 0), m_image);
    if (m_note.isEmpty())
        return;
    const int strip = fontMetrics().height() + 4;
    const QRect foot(0, height() - strip, width(), strip);
    window.fillRect(foot, palette().window());
    window.setPen(palette().windowText().color());
    window.drawText(foot.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, m_note);
}
