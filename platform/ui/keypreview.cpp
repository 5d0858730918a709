#include "keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget& form, std::function<void(QChar&)> onKeyPress)
    : QObject(&form)
    , m_form(form)
    , m_onKeyPress(std::move(onKeyPress))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() { qApp->removeEventFilter(this); }

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The copy handed to a widget by the system; Qt's propagated copies are not spontaneous.
    if (event->type() != QEvent::KeyPress || !event->spontaneous() || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget*>(watched)->window() != &m_form)
        return false;
    for (QChar c : static_cast<QKeyEvent*>(event)->text()) {
        QChar key = c;
        m_onKeyPress(key);
    }
    return false;
}
