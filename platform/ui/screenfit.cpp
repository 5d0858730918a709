/*
 * Works out the fitted frame by plain rectangle arithmetic, then applies the difference to the
 * window.
 */
#include "screenfit.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect fittedOn(const QRect& frame, const QRect& available)
{
    if (available.isEmpty() || available.contains(frame))
        return frame;
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    // QRect::right() is left + width - 1, hence the + 1: on columns 0 to 1919, a frame 800 wide at
    // 1500 moves to 1120. The width is cut first so that the bounds cannot cross.
    const int left = std::clamp(frame.left(), available.left(), available.right() + 1 - width);
    const int top = std::clamp(frame.top(), available.top(), available.bottom() + 1 - height);
    return { left, top, width, height };
}

void keepOnScreen(QWidget& window)
{
    if (!window.screen())
        return;
    const QRect frame = window.frameGeometry();
    const QRect fitted = fittedOn(frame, window.screen()->availableGeometry());
    if (fitted == frame)
        return;
    window.resize(window.size() - (frame.size() - fitted.size()));
    window.move(fitted.topLeft()); // a window's position is that of its frame
}
