#pragma once
// Keeping far-away coordinates from Qt. Device coordinates run over the whole 32-bit range,
// but QPainter's rasteriser works in fixed point and misdraws or crawls far outside
// ±2^24; what lies outside the clip box cannot show anyway, so it is cut off before Qt
// sees it.

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <optional>

// The part of `line` inside `box` (edges included), or nothing when none of it is.
std::optional<QLineF> clipLine(const QLineF& line, const QRectF& box);

// Whether a shape lying wholly within `radius` of `anchor` can reach `box`.
bool withinReach(const QPointF& anchor, double radius, const QRectF& box);
