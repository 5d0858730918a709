#pragma once
// The command list decoded for the pass: per entry the command it names and its number,
// found once after the list changes instead of at every pass.
//
// An entry that names no command (empty, a comment, unknown, too short) is skipped; one
// whose number is malformed keeps that fact, and the pass parses its text again at that
// line to raise the exact error there. Text arguments are not copied: the pass takes them
// from the entry itself. Eight bytes an entry.

#include "commandlist.h"

#include <cstdint>
#include <span>
#include <vector>

struct DecodedEntry {
    static constexpr uint8_t kSkip = 0xFF; // names no command
    static constexpr uint8_t kBadNumber = 0xFE; // its number argument is malformed

    int32_t number = 0; // the number argument, for a command that takes one
    uint8_t command = kSkip; // the index in the command table, or kSkip / kBadNumber
};

class DecodedCommands {
public:
    // The entries of `lines`, decoded anew when the list changed since the last call.
    std::span<const DecodedEntry> entriesOf(const CommandList& lines);

private:
    std::vector<DecodedEntry> m_entries;
    const CommandList* m_list = nullptr;
    CommandListStamp m_stamp; // of the list decoded
};

// The decoding of one entry.
DecodedEntry decodeEntry(std::string_view entry);
