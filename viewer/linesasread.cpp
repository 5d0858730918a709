#include "linesasread.h"

#include <functional>
#include <string_view>

void LinesAsRead::take(const CommandList& lines)
{
    m_taken = lines.stamp();
    m_summary.reset();
}

void LinesAsRead::beforeEdit(const CommandList& lines)
{
    if (!m_summary && untouched(lines))
        m_summary = summaryOf(lines);
}

bool LinesAsRead::differs(const CommandList& lines) const
{
    if (untouched(lines))
        return false;
    return !m_summary || summaryOf(lines) != *m_summary;
}

bool LinesAsRead::untouched(const CommandList& lines) const { return lines.stamp() == m_taken; }

// Each entry's own hash, mixed with those before it in order, so that the same entries in
// another order, or split otherwise, give another hash.
LinesAsRead::Summary LinesAsRead::summaryOf(const CommandList& lines)
{
    Summary s;
    s.count = lines.size();
    uint64_t h = 0xcbf29ce484222325u;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view entry = lines[i];
        s.bytes += entry.size();
        h ^= std::hash<std::string_view> {}(entry) + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
        h *= 0x100000001b3u;
    }
    s.hash = h;
    return s;
}
