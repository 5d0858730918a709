#include "deviceclip.h"

#include <algorithm>
#include <cmath>

// Liang-Barsky: the line as p0 + t (p1 - p0), t in [0, 1], narrowed edge by edge.
std::optional<QLineF> clipLine(const QLineF& line, const QRectF& box)
{
    const double dx = line.dx();
    const double dy = line.dy();
    double t0 = 0.0;
    double t1 = 1.0;
    // Each edge as p t <= q: the inside of the edge for t in the narrowed range.
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { line.x1() - box.left(), box.right() - line.x1(), line.y1() - box.top(),
        box.bottom() - line.y1() };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return std::nullopt; // parallel to the edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    const QPointF a = t0 == 0.0 ? line.p1() : line.pointAt(t0);
    const QPointF b = t1 == 1.0 ? line.p2() : line.pointAt(t1);
    return QLineF(a, b);
}

bool withinReach(const QPointF& anchor, double radius, const QRectF& box)
{
    const double nearestX = std::clamp(anchor.x(), box.left(), box.right());
    const double nearestY = std::clamp(anchor.y(), box.top(), box.bottom());
    const double dx = anchor.x() - nearestX;
    const double dy = anchor.y() - nearestY;
    return dx * dx + dy * dy <= radius * radius;
}
