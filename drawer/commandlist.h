#pragma once
// The command list: an ordered list of single-byte strings without line ends.
//
// All entries live in one buffer with one end offset each, so a list of short lines costs
// the text plus 4 bytes a line, not a heap block per line. An end is kept as its low 32
// bits; the entries at which the text passes each multiple of 4 GiB are listed apart, so a
// list of any size reads back whole, and one under 4 GiB never looks at that list.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CommandList;

// What a command list was at one moment, for what is derived from it to tell whether the
// list is still that one, unchanged. A stamp made by default matches no list.
class CommandListStamp {
public:
    CommandListStamp() = default;
    inline explicit CommandListStamp(const CommandList& lines);
    bool operator==(const CommandListStamp&) const = default;

private:
    uint64_t m_identity = 0; // no list has identity 0
    uint64_t m_version = 0;
};

class CommandList {
public:
    CommandList() = default;
    // A copy holds the same entries but is another list: it has an identity of its own. A
    // list moved from is left empty.
    CommandList(const CommandList& other)
        : m_text(other.m_text)
        , m_ends(other.m_ends)
        , m_wraps(other.m_wraps)
    {
    }
    CommandList(CommandList&& other) noexcept
        : m_text(std::move(other.m_text))
        , m_ends(std::move(other.m_ends))
        , m_wraps(std::move(other.m_wraps))
    {
        other.clear();
    }
    CommandList& operator=(const CommandList& other)
    {
        if (this != &other) {
            m_text = other.m_text;
            m_ends = other.m_ends;
            m_wraps = other.m_wraps;
            renew();
        }
        return *this;
    }
    CommandList& operator=(CommandList&& other) noexcept
    {
        if (this != &other) {
            m_text = std::move(other.m_text);
            m_ends = std::move(other.m_ends);
            m_wraps = std::move(other.m_wraps);
            renew();
            other.clear();
        }
        return *this;
    }

    size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }

    // The entry at `index` (0 <= index < size()). Valid until the list changes.
    std::string_view operator[](size_t index) const
    {
        const size_t begin = index == 0 ? 0 : endOf(index - 1);
        return std::string_view(m_text).substr(begin, endOf(index) - begin);
    }

    void append(std::string_view entry)
    {
        m_text.append(entry);
        pushEnd();
        ++m_version;
    }

    // Appends `entry` with every byte passed through `table`.
    void appendMapped(std::string_view entry, const std::array<unsigned char, 256>& table)
    {
        const size_t begin = m_text.size();
        m_text.append(entry);
        for (size_t i = begin; i < m_text.size(); ++i)
            m_text[i] = static_cast<char>(table[static_cast<unsigned char>(m_text[i])]);
        pushEnd();
        ++m_version;
    }

    void clear()
    {
        m_text.clear();
        m_ends.clear();
        m_wraps.clear();
        ++m_version;
    }

    // Together these change with every change of the list, so that what is derived from it
    // can tell whether it is still current: the version counts the changes, and the
    // identity, which no other list ever has, is renewed when the list is assigned whole.
    uint64_t version() const { return m_version; }
    uint64_t identity() const { return m_identity; }
    // Both, as one value: the stamp of the list as it stands.
    CommandListStamp stamp() const { return CommandListStamp(*this); }

    // Room for `bytes` of text in up to `entries` entries ahead of appending, when the
    // totals are known. Room never written to stays address space, not memory.
    void reserve(size_t bytes, size_t entries)
    {
        m_text.reserve(bytes);
        m_ends.reserve(entries);
    }

    // What an entry costs besides its text.
    static constexpr size_t kBytesPerEntry = sizeof(uint32_t);

private:
    size_t endOf(size_t index) const
    {
        if (m_wraps.empty())
            return m_ends[index];
        const auto wraps = std::upper_bound(m_wraps.begin(), m_wraps.end(), index) - m_wraps.begin();
        return (static_cast<size_t>(wraps) << 32) + m_ends[index];
    }
    void pushEnd()
    {
        const uint64_t end = m_text.size();
        while (m_wraps.size() < (end >> 32))
            m_wraps.push_back(m_ends.size());
        m_ends.push_back(static_cast<uint32_t>(end));
    }

    static uint64_t newIdentity()
    {
        static std::atomic<uint64_t> last { 0 };
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    void renew()
    {
        m_identity = newIdentity();
        m_version = 0;
    }

    std::string m_text;
    std::vector<uint32_t> m_ends; // each entry's end in m_text, its low 32 bits
    std::vector<size_t> m_wraps; // the entries whose ends reach each next multiple of 4 GiB
    uint64_t m_version = 0;
    uint64_t m_identity = newIdentity();
};

CommandListStamp::CommandListStamp(const CommandList& lines)
    : m_identity(lines.identity())
    , m_version(lines.version())
{
}
