#include "wheelscroll.h"

#include <cstdlib>

WheelScroll::Steps WheelScroll::turn(QPoint angleDelta, QPoint pixelDelta, Qt::ScrollPhase phase, bool shift)
{
    QPoint delta = angleDelta.isNull() ? pixelDelta : angleDelta;
    // Shift turns the wheel sideways, unless the system has already done so.
    if (shift && delta.x() == 0)
        delta = QPoint(delta.y(), 0);
    m_rest += delta;
    Steps steps;
    // Turned away from the user is toward the start of the page: the bar's position falls.
    steps.horizontal = -(m_rest.x() / kPerPosition);
    steps.vertical = -(m_rest.y() / kPerPosition);
    m_rest += QPoint(steps.horizontal, steps.vertical) * kPerPosition;
    m_sinceRepaint += std::abs(steps.horizontal) + std::abs(steps.vertical);

    const bool gesture = phase != Qt::NoScrollPhase;
    if (phase == Qt::ScrollEnd)
        m_rest = QPoint();
    if (gesture ? (m_sinceRepaint >= kPositionsPerNotch || (phase == Qt::ScrollEnd && m_sinceRepaint > 0))
                : m_sinceRepaint > 0) {
        steps.repaint = true;
        m_sinceRepaint = 0;
    }
    return steps;
}
