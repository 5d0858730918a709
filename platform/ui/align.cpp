/*
 * Lays controls out by cutting strips from one rectangle, the parent's contents, in the order of
 * the entries. A filter on each control starts the layout again when that control is moved or
 * resized.
 */
#include "align.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

AlignedControls::AlignedControls(QWidget& parent)
    : QObject(&parent)
    , m_parent(parent)
{
}

void AlignedControls::add(QWidget& control, Align align)
{
    m_entries.push_back({ &control, align });
    control.installEventFilter(this);
    realign();
}

void AlignedControls::realign()
{
    // setGeometry below can send Move and Resize events straight back through eventFilter; the
    // flag stops them from starting a nested layout.
    if (m_aligning)
        return;
    m_aligning = true;
    QRect area = m_parent.contentsRect();
    // Qt keeps a negative size as it is given; here it shows nothing.
    const auto place = [](QWidget& control, int left, int top, int width, int height) {
        control.setGeometry(left, top, std::max(0, width), std::max(0, height));
    };
    for (const Entry& e : m_entries) {
        switch (e.align) {
        case Align::Top:
            place(*e.control, area.left(), area.top(), area.width(), e.control->height());
            // The bottom edge stays: 100 high from 0, less a control 30 high, leaves 70 from 30.
            area.setTop(area.top() + e.control->height());
            break;
        case Align::Left:
            place(*e.control, area.left(), area.top(), e.control->width(), area.height());
            area.setLeft(area.left() + e.control->width());
            break;
        case Align::Client:
            place(*e.control, area.left(), area.top(), area.width(), area.height());
            break;
        }
    }
    m_aligning = false;
}

bool AlignedControls::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        realign();
    // The event still reaches the control.
    return QObject::eventFilter(watched, event);
}
