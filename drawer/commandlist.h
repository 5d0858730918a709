#pragma once
// The command list: an ordered list of single-byte strings without line ends.
//
// All entries live in one buffer with one end offset each, so a list of short lines costs
// the text plus 8 bytes a line, not a heap block per line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CommandList {
public:
    size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }

    // The entry at `index` (0 <= index < size()). Valid until the list changes.
    std::string_view operator[](size_t index) const
    {
        const size_t begin = index == 0 ? 0 : m_ends[index - 1];
        return std::string_view(m_text).substr(begin, m_ends[index] - begin);
    }

    void append(std::string_view entry)
    {
        m_text.append(entry);
        m_ends.push_back(m_text.size());
        ++m_version;
    }

    // Appends `entry` with every byte passed through `table`.
    void appendMapped(std::string_view entry, const std::array<unsigned char, 256>& table)
    {
        const size_t begin = m_text.size();
        m_text.append(entry);
        for (size_t i = begin; i < m_text.size(); ++i)
            m_text[i] = static_cast<char>(table[static_cast<unsigned char>(m_text[i])]);
        m_ends.push_back(m_text.size());
        ++m_version;
    }

    void clear()
    {
        m_text.clear();
        m_ends.clear();
        ++m_version;
    }

    // Changes with every change of the list, so that what is derived from it can tell
    // whether it is still current.
    uint64_t version() const { return m_version; }

    // Room for `bytes` of text in up to `entries` entries ahead of appending, when the
    // totals are known. Room never written to stays address space, not memory.
    void reserve(size_t bytes, size_t entries)
    {
        m_text.reserve(bytes);
        m_ends.reserve(entries);
    }

    // Memory held by the list, in bytes.
    size_t capacityBytes() const { return m_text.capacity() + m_ends.capacity() * sizeof(size_t); }

private:
    std::string m_text;
    std::vector<size_t> m_ends;
    uint64_t m_version = 0;
};
