/*
 * Cuts each added rectangle to the area and files it in the strips from its left edge's to its
 * right edge's, so a question reads one strip alone.
 */
#include "covers.h"

#include <algorithm>

Covers::Covers(const QRect& area)
    : m_area(area)
    , m_stripWidth(std::max(1, (area.width() + kStrips - 1) / kStrips))
    , m_strips(kStrips)
{
}

// An area 100 wide has strips of 4 columns: its last column, 99 / 4, falls in strip 24. The clamp
// keeps an x outside the area in an end strip.
int Covers::stripOf(int x) const { return std::clamp((x - m_area.left()) / m_stripWidth, 0, kStrips - 1); }

void Covers::add(const QRect& cover)
{
    const QRect within = cover & m_area;
    if (within.isEmpty())
        return;
    const Box kept = boxOf(within);
    for (int s = stripOf(within.left()); s <= stripOf(within.right()); ++s) {
        std::vector<Box>& strip = m_strips[size_t(s)];
        if (std::any_of(strip.begin(), strip.end(), [&](const Box& c) { return c.holds(kept); }))
            continue;
        if (strip.size() < size_t(kPerStrip)) {
            strip.push_back(kept);
            continue;
        }
        const auto smallest = std::min_element(
            strip.begin(), strip.end(), [](const Box& a, const Box& b) { return a.area() < b.area(); });
        if (smallest->area() < kept.area())
            *smallest = kept;
    }
}

bool Covers::hides(const QRect& r) const
{
    // An empty rectangle marks nothing, so it needs no cover.
    if (r.isEmpty())
        return true;
    const Box box = boxOf(r);
    const std::vector<Box>& strip = m_strips[size_t(stripOf(r.left()))];
    return std::any_of(strip.begin(), strip.end(), [&](const Box& c) { return c.holds(box); });
}
