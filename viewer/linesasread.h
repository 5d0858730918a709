#pragma once
// What the command file gave, kept to tell later whether the command list still holds it
// or an edit has changed it. Not the lines themselves, which would double the memory of a
// big file: the list's identity and version, which show a list never touched since, and
// for a touched one its count, its length and a 64-bit hash of its entries. The summary is
// taken when the editor opens on the untouched list, not at every start and reload, which
// it would slow for nothing when the lines are never edited.

#include "commandlist.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class LinesAsRead {
public:
    // Takes `lines` as the file gave them.
    void take(const CommandList& lines);
    // Called before an edit of `lines`: summarises them while they are still as taken.
    void beforeEdit(const CommandList& lines);
    // Whether `lines` differ from what was taken. An edit that gave back the same entries
    // does not count; one that changed any entry does (but for a hash collision, one in
    // 2^64). A list changed with no summary taken before counts as changed.
    bool differs(const CommandList& lines) const;

private:
    struct Summary {
        size_t count = 0;
        size_t bytes = 0;
        uint64_t hash = 0;
        bool operator==(const Summary&) const = default;
    };
    static Summary summaryOf(const CommandList& lines);
    bool untouched(const CommandList& lines) const;

    CommandListStamp m_taken; // of the lines as taken
    std::optional<Summary> m_summary;
};
