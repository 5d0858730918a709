/*
 * Rebuilds the sorted ranges in one pass for each edit, keeping, moving or merging every old
 * range, and hands the lines out again from the lowest up.
 */
#include "dirtylines.h"

#include <algorithm>

void DirtyLines::edited(int first, int last, int delta)
{
    // An edit of 3 to 4 with delta 2 gives 2 here, raised to 3.
    const int lastBefore = std::max(first, last - delta);
    std::pair<int, int> joined { first, last };
    std::vector<std::pair<int, int>> ranges;
    ranges.reserve(m_ranges.size() + 1);
    for (const auto& [a, b] : m_ranges) {
        if (b < first - 1) {
            ranges.push_back({ a, b });
        } else if (a > lastBefore + 1) {
            ranges.push_back({ a + delta, b + delta });
        } else { // touches the edit: what stood behind it moves with it
            joined.first = std::min(joined.first, a);
            // Range 4 to 10 under an edit of 5 to 7 with delta 2 gives 4 to 12.
            joined.second = std::max(joined.second, b > lastBefore ? b + delta : last);
        }
    }
    ranges.insert(std::lower_bound(ranges.begin(), ranges.end(), joined), joined);
    m_ranges = std::move(ranges);
}

std::optional<std::pair<int, int>> DirtyLines::take(int count)
{
    if (m_ranges.empty() || count <= 0)
        return std::nullopt;
    auto& front = m_ranges.front();
    const int last = std::min(front.second, front.first + count - 1);
    const std::pair<int, int> taken { front.first, last };
    if (last == front.second)
        m_ranges.erase(m_ranges.begin());
    else
        front.first = last + 1;
    return taken;
}
