#include "keymessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

uint32_t virtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        break;
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return static_cast<uint32_t>(qtKey);
    return 0;
}

KeyMessageFilter::KeyMessageFilter(MessageFilter filter)
    : m_filter(std::move(filter))
{
    qApp->installEventFilter(this);
}

KeyMessageFilter::~KeyMessageFilter() { qApp->removeEventFilter(this); }

namespace {

// The copy of a key event that the filter acts on: the one the system hands to a widget.
// Qt's other copies are the one to the native window (not a widget) and those propagated
// to parent widgets (not spontaneous).
bool isFirstWidgetCopy(QObject* watched, QEvent* event)
{
    return watched->isWidgetType() && event->spontaneous();
}

// A shortcut override is never spontaneous; the copy for the focused widget comes first.
bool isOverrideForFocus(QObject* watched)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus)
        return watched == focus;
    return watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
}

} // namespace

bool KeyMessageFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return isOverrideForFocus(watched) && shortcutOverride(watched, event);
    case QEvent::KeyPress:
        return isFirstWidgetCopy(watched, event) && keyDown(watched, event);
    case QEvent::KeyRelease:
        return isFirstWidgetCopy(watched, event) && keyUp(watched, event);
    default:
        return false;
    }
}

bool KeyMessageFilter::deliver(QObject* window, uint32_t message, int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::AltModifier)
        message = message == WM_KEYDOWN ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    bool handled = false;
    m_filter(KeyMessage { window, message, virtualKeyOf(qtKey) }, handled);
    return handled;
}

bool KeyMessageFilter::shortcutOverride(QObject* watched, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    const bool handled = deliver(watched, WM_KEYDOWN, key->key(), key->modifiers());
    m_overridden = Delivered { key->key(), handled };
    if (!handled)
        return false;
    key->accept(); // the key goes to the widget as a key press, where it is swallowed
    return true;
}

bool KeyMessageFilter::keyDown(QObject* watched, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    bool handled = false;
    if (m_overridden && m_overridden->key == key->key())
        handled = m_overridden->handled;
    else
        handled = deliver(watched, WM_KEYDOWN, key->key(), key->modifiers());
    m_overridden.reset();
    if (handled)
        m_swallowed.insert(key->key());
    else
        m_swallowed.erase(key->key());
    return handled;
}

bool KeyMessageFilter::keyUp(QObject* watched, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    m_overridden.reset();
    if (key->isAutoRepeat())
        return m_swallowed.contains(key->key());
    m_swallowed.erase(key->key());
    return deliver(watched, WM_KEYUP, key->key(), key->modifiers());
}
