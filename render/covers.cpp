/*
 * Remembers rectangles already covered and tells whether another lies wholly inside one of them.
 * The area is cut into vertical strips with a bounded list each, so a query stays cheap; a false
 * answer may only mean that the cover was forgotten.
 */
#include "covers.h"

#include <algorithm>
#include <cstdint>

namespace {

int64_t areaOf(const QRect& r) { return int64_t { r.width() } * r.height(); }

} // namespace

Covers::Covers(const QRect& area)
    : m_area(area)
    , m_stripWidth(std::max(1, (area.width() + kStrips - 1) / kStrips))
    , m_strips(kStrips)
{
}

int Covers::stripOf(int x) const { return std::clamp((x - m_area.left()) / m_stripWidth, 0, kStrips - 1); }

void Covers::add(const QRect& cover)
{
    const QRect kept = cover & m_area;
    if (kept.isEmpty())
        return;
    // Stored in every strip it touches, so hides() need look only in the strip of a rectangle's
    // left edge.
    for (int s = stripOf(kept.left()); s <= stripOf(kept.right()); ++s) {
        std::vector<QRect>& strip = m_strips[size_t(s)];
        if (std::any_of(strip.begin(), strip.end(), [&](const QRect& c) { return c.contains(kept); }))
            continue;
        if (strip.size() < size_t(kPerStrip)) {
            strip.push_back(kept);
            continue;
        }
        // A full strip gives up its smallest cover, and only for a larger one.
        const auto smallest = std::min_element(
            strip.begin(), strip.end(), [](const QRect& a, const QRect& b) { return areaOf(a) < areaOf(b); });
        if (areaOf(*smallest) < areaOf(kept))
            *smallest = kept;
    }
}

bool Covers::hides(const QRect& r) const
{
    if (r.isEmpty())
        return true;
    const std::vector<QRect>& strip = m_strips[size_t(stripOf(r.left()))];
    return std::any_of(strip.begin(), strip.end(), [&](const QRect& c) { return c.contains(r); });
}
