/*
 * Lays controls out inside their parent in the order they were added, each taking its strip from
 * the area the earlier ones left. An event filter on each control repeats the layout when one is
 * moved or resized.
 */
#include "align.h"

#include <QEvent>
#include <QWidget>

AlignedControls::AlignedControls(QWidget& parent) : QObject(&parent), m_parent(parent) {}

void AlignedControls::add(QWidget& control, Align align)
{
    m_entries.push_back({&control, align});
    control.installEventFilter(this);
    realign();
}

void AlignedControls::realign()
{
    if (m_aligning)
        return;
    // setGeometry can send Move and Resize events that come back through eventFilter; the flag
    // keeps them from starting a nested layout.
    m_aligning = true;
    QRect area = m_parent.contentsRect();
    for (const Entry& e : m_entries) {
        switch (e.align) {
        case Align::Top:
            e.control->setGeometry(area.left(), area.top(), area.width(), e.control->height());
            area.setTop(area.top() + e.control->height());
            break;
        case Align::Left:
            e.control->setGeometry(area.left(), area.top(), e.control->width(), area.height());
            area.setLeft(area.left() + e.control->width());
            break;
        case Align::Client:
            // The area is not reduced here, so a control added later would be laid over this one.
            e.control->setGeometry(area);
            break;
        }
    }
    m_aligning = false;
}

bool AlignedControls::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        realign();
    return QObject::eventFilter(watched, event);
}
