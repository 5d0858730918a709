/*
 * Draws the bevel through QFrame and passes geometry changes on to the aligned controls and the
 * onResize handler.
 */
#include "panel.h"

Panel::Panel(QWidget* parent)
    : QFrame(parent)
    , m_aligned(new AlignedControls(*this))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

QColor Panel::color() const { return palette().color(QPalette::Button); }

void Panel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Realigned first, so that onResize runs after the controls have been realigned.
    m_aligned->realign();
    if (onResize)
        onResize();
}

void Panel::moveEvent(QMoveEvent* event)
{
    QFrame::moveEvent(event);
    if (onResize)
        onResize();
}
