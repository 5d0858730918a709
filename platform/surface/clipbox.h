#pragma once
// The one rule of what the surface paints within its clip box: a fill, an axis line's
// pixels, and what the band player's hiding pass takes a text's or fill's marks to be.

#include <QRect>

#include <algorithm>
#include <cstdint>

// The part of the rectangle from (left, top) to (right, bottom), exclusive, that lies in
// `clip`; empty when none does. Never throws.
inline QRect withinClip(const QRect& clip, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    left = std::max<int64_t>(left, clip.x());
    top = std::max<int64_t>(top, clip.y());
    right = std::min<int64_t>(right, int64_t { clip.x() } + clip.width());
    bottom = std::min<int64_t>(bottom, int64_t { clip.y() } + clip.height());
    if (left >= right || top >= bottom)
        return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}
