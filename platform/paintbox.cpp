/*
 * Lends a painter to the onPaint callback for the length of one paint event.
 */
#include "paintbox.h"

#include <QPaintEvent>
#include <QPainter>

PaintBox::PaintBox(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    if (!onPaint)
        return;
    QPainter painter(this);
    // Declared after the painter, so the pointer is cleared before the painter dies, even when
    // onPaint throws.
    struct CanvasScope {
        QPainter*& canvas;
        ~CanvasScope() { canvas = nullptr; }
    } scope { m_canvas };
    m_canvas = &painter;
    m_paintRect = event->rect();
    onPaint();
}
