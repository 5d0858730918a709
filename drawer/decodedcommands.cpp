/*
 * Decodes entries to a table index and number, and keeps the result until the list's address,
 * stamp or size differs. The span handed out views m_entries, so the next rebuild invalidates it.
 */
#include "decodedcommands.h"

#include "commands.h"
#include "numbers.h"

DecodedEntry decodeEntry(std::string_view entry)
{
    DecodedEntry decoded;
    if (entry.empty() || entry[0] == '#')
        return decoded;
    const Command* command = findCommand(entry);
    if (command == nullptr)
        return decoded;
    if (command->arg == ArgKind::Number) {
        const auto number = parseNumber(argumentText(entry, ArgKind::Number));
        if (!number) {
            decoded.command = DecodedEntry::kBadNumber;
            return decoded;
        }
        decoded.number = *number;
    }
    // The row's distance from the table's start, which the pass uses to index commandTable().
    decoded.command = static_cast<uint8_t>(command - commandTable().data());
    return decoded;
}

std::span<const DecodedEntry> DecodedCommands::entriesOf(const CommandList& lines)
{
    if (m_list != &lines || m_stamp != lines.stamp() || m_entries.size() != lines.size()) {
        m_entries.clear();
        // Lets the old block go before the new one is reserved, so the two need not coexist.
        m_entries.shrink_to_fit();
        m_entries.reserve(lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            m_entries.push_back(decodeEntry(lines[i]));
        m_list = &lines;
        m_stamp = lines.stamp();
    }
    return m_entries;
}
