#pragma once
// The lines of a text that are still to be checked, as ranges of line numbers (from 0)
// that move with the text's later edits.

#include <optional>
#include <utility>
#include <vector>

class DirtyLines {
public:
    // An edit left lines `first` to `last` written anew, where `first` to `last - delta`
    // stood before it: `delta` lines came in (or went, when negative). Ranges behind the
    // edit move by `delta`; ranges it touched join its own.
    void edited(int first, int last, int delta);
    bool empty() const { return m_ranges.empty(); }
    // Up to `count` lines from the front, taken out: the first and the last.
    std::optional<std::pair<int, int>> take(int count);
    void clear() { m_ranges.clear(); }

private:
    std::vector<std::pair<int, int>> m_ranges; // in order, apart, each first <= last
};
