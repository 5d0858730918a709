/*
 * Maps entries to file lines, storing a step only where the numbering breaks its run. Entries must
 * be added in ascending order, as lineOf searches the steps by halving.
 */
#include "filelines.h"

#include <algorithm>

void FileLineNumbers::add(size_t entry, size_t line)
{
    if (!m_steps.empty()) {
        const Step& last = m_steps.back();
        const bool none = line == 0 || last.line == 0;
        if (none ? line == last.line : line - last.line == entry - last.entry)
            return; // the run goes on
    }
    m_steps.push_back({ entry, line });
}

size_t FileLineNumbers::lineOf(size_t entry) const
{
    const auto after = std::upper_bound(
        m_steps.begin(), m_steps.end(), entry, [](size_t e, const Step& s) { return e < s.entry; });
    if (after == m_steps.begin())
        return 0;
    const Step& step = *(after - 1);
    return step.line == 0 ? 0 : step.line + (entry - step.entry);
}

void FileLineNumbers::describe(const CommandList& lines) { m_described = lines.stamp(); }

bool FileLineNumbers::holdFor(const CommandList& lines) const { return lines.stamp() == m_described; }
