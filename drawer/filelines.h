#pragma once
// The line of its file that each entry of a command list came from. The file's lines that
// the reader drops are counted too, so entries and lines drift apart only where a line was
// dropped: only those places are kept, a few bytes for most files. After an edit, entries
// keep the lines they came from and the editor's own have none.

#include "commandlist.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class FileLineNumbers {
public:
    // Entry `entry` came from line `line` of the file (counted from 1); 0 for an entry
    // that came from no line of the file (one typed in the editor). Entries are added in
    // order, each once.
    void add(size_t entry, size_t line);
    // The file's line of entry `entry`, which must have been added; 0 for none.
    size_t lineOf(size_t entry) const;

    // Whether the numbers are the editor's, carried over an edit, rather than the reader's.
    void setEdited(bool edited) { m_edited = edited; }
    bool edited() const { return m_edited; }

    // Notes that the numbers describe `lines` as it stands; holdFor then says whether
    // the list is still that one, unchanged.
    void describe(const CommandList& lines);
    bool holdFor(const CommandList& lines) const;

private:
    struct Step {
        size_t entry; // the first entry of a run of entries from consecutive lines
        size_t line; // its line
    };
    std::vector<Step> m_steps;
    CommandListStamp m_described; // of the list the numbers describe; none at first
    bool m_edited = false;
};
