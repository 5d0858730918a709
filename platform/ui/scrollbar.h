#pragma once
// A scroll bar that reports each user action with the system's scroll codes.
//
// Every step of a gesture arrives as one notification: onScroll gets the code and the new
// position (clamped to the range) while value() still holds the old one; then the position
// is set, and onChange follows when the value changed. When the gesture ends (the mouse
// button that started it is released, the key that started it comes up, a wheel turn or a
// context menu action is done) onScroll gets EndScroll once. Setting the position from the
// program calls onChange only, and only when the value changes; it never calls onScroll.

#include <QScrollBar>

#include <functional>

enum class ScrollCode {
    LineUp = 0, // an arrow at the start (left, up); repeated while held
    LineDown = 1, // an arrow at the end (right, down); repeated while held
    PageUp = 2, // the trough before the thumb
    PageDown = 3, // the trough after the thumb
    ThumbPosition = 4, // the thumb let go, or the position set in one go (wheel)
    ThumbTrack = 5, // each movement of a dragged thumb
    Top = 6,
    Bottom = 7,
    EndScroll = 8, // the end of a gesture; the position stays
};

class ScrollBar : public QScrollBar {
public:
    // Range 0 to 100, steps of 1 and 10, position 0; not a tab stop.
    ScrollBar(Qt::Orientation orientation, QWidget* parent);

    std::function<void()> onChange;
    // `scrollPos` is the new position; a handler may change it.
    std::function<void(ScrollCode code, int& scrollPos)> onScroll;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void actionTriggered(int action);
    void scroll(ScrollCode code);
    void endScroll();

    Qt::MouseButton m_gestureButton = Qt::NoButton;
    int m_gestureKey = 0;
};
