/*
 * Translates Qt's slider signals and input events into onScroll codes. A step reaches
 * actionTriggered() as a slider action, scroll() offers the pending position to the handler, and
 * Qt then makes it the value, which fires onChange. The mouse, wheel and menu overrides let the
 * base class act first, so that EndScroll comes after the steps; m_gestureButton and m_gestureKey
 * remember which release ends a gesture.
 */
#include "scrollbar.h"

#include <QKeyEvent>
#include <QMouseEvent>

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    setRange(0, 100);
    setSingleStep(1);
    setPageStep(10);
    setValue(0);
    setFocusPolicy(Qt::ClickFocus);
    // Opaque, so that a bar lying over another control repaints only itself.
    setAutoFillBackground(true);
    connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBar::actionTriggered);
    // While the value follows the drag, letting the thumb go triggers no slider action, so its
    // code comes from this signal.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { scroll(ScrollCode::ThumbPosition); });
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (onChange)
            onChange();
    });
}

// Qt announces each step before it moves the value: sliderPosition() holds the new
// position, value() the old one.
void ScrollBar::actionTriggered(int action)
{
    switch (action) {
    case SliderSingleStepSub:
        return scroll(ScrollCode::LineUp);
    case SliderSingleStepAdd:
        return scroll(ScrollCode::LineDown);
    case SliderPageStepSub:
        return scroll(ScrollCode::PageUp);
    case SliderPageStepAdd:
        return scroll(ScrollCode::PageDown);
    case SliderToMinimum:
        return scroll(ScrollCode::Top);
    case SliderToMaximum:
        return scroll(ScrollCode::Bottom);
    case SliderMove:
        // A wheel turn arrives as SliderMove too, but with the thumb not held down.
        return scroll(isSliderDown() ? ScrollCode::ThumbTrack : ScrollCode::ThumbPosition);
    default:
        return;
    }
}

void ScrollBar::scroll(ScrollCode code)
{
    int pos = sliderPosition();
    if (onScroll)
        onScroll(code, pos);
    // After an action's signal Qt takes the value from sliderPosition(), so a handler that turns a
    // proposed 41 into 40 leaves value() at 40.
    if (pos != sliderPosition())
        setSliderPosition(pos);
}

void ScrollBar::endScroll()
{
    // A local copy: what the handler writes to it is dropped.
    int pos = value();
    if (onScroll)
        onScroll(ScrollCode::EndScroll, pos);
}

void ScrollBar::mousePressEvent(QMouseEvent* event)
{
    QScrollBar::mousePressEvent(event);
    const bool scrolls = event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton;
    // A second button pressed during the gesture does not take it over, so its release ends
    // nothing.
    if (m_gestureButton == Qt::NoButton && scrolls)
        m_gestureButton = event->button();
}

void ScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    if (event->button() != m_gestureButton)
        return;
    m_gestureButton = Qt::NoButton;
    endScroll();
}

// The keys act as on the system's scroll bars, whatever the layout direction.
void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        event->ignore();
        return;
    }
    m_gestureKey = event->key();
    triggerAction(action);
}

void ScrollBar::keyReleaseEvent(QKeyEvent* event)
{
    // A held key sends repeated presses and releases. Each press steps, but only the real release
    // ends the gesture: five steps give five LineDown and one EndScroll.
    if (event->isAutoRepeat() || event->key() != m_gestureKey) {
        event->ignore();
        return;
    }
    m_gestureKey = 0;
    endScroll();
}

void ScrollBar::wheelEvent(QWheelEvent* event)
{
    QScrollBar::wheelEvent(event);
    if (event->isAccepted())
        endScroll();
}

void ScrollBar::contextMenuEvent(QContextMenuEvent* event)
{
    QScrollBar::contextMenuEvent(event);
    endScroll();
}
