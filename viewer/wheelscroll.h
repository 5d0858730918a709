#pragma once
// The plain wheel over the view scrolls it: 3 positions of a bar for each notch turned
// (120 eighths of a degree), the vertical bar, or the horizontal one with Shift or for a
// sideways turn. Turns short of a position add up, so that a fine wheel or a touchpad moves
// a position for every third of a notch's worth. The view repaints once a notch: a wheel
// that clicks sends one event a notch, and the view repaints when a wheel's event moved a
// bar; a touchpad's gesture (its scroll phases) repaints when a notch's worth has moved
// since the last repaint, and once more at the gesture's end, never for each small move.

#include <QPoint>
#include <Qt>

class WheelScroll {
public:
    static constexpr int kNotch = 120; // eighths of a degree
    static constexpr int kPositionsPerNotch = 3;

    struct Steps {
        int horizontal = 0; // positions to move the bar, positive toward its end
        int vertical = 0;
        bool repaint = false;
    };

    // One wheel event: `angleDelta` in eighths of a degree (positive: away from the user,
    // or to the left), `pixelDelta` where a touchpad gives only that.
    Steps turn(QPoint angleDelta, QPoint pixelDelta, Qt::ScrollPhase phase, bool shift);

private:
    static constexpr int kPerPosition = kNotch / kPositionsPerNotch;

    QPoint m_rest; // eighths turned short of a position, each way
    int m_sinceRepaint = 0; // positions moved since the last repaint
};
