/*
 * Sorts one entry by what decodeEntry makes of it: a malformed number comes first, an entry that
 * decodes to a command passes, and a skipped one is searched for something that resembles a
 * command. The subject is a view, which lineFaultMessage copies into its text, so the entry must
 * outlive the LineCheck.
 */
#include "linecheck.h"

#include "commands.h"
#include "decodedcommands.h"
#include "numbers.h"

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Two characters that stand alone or before a blank, as a command's mnemonic does.
bool endsMnemonic(std::string_view text) { return text.size() == 2 || text[2] == ' '; }

} // namespace

// The pass's own decoding decides what stops it; the warnings look at what it skips.
LineCheck checkLine(std::string_view entry)
{
    const DecodedEntry decoded = decodeEntry(entry);
    if (decoded.command == DecodedEntry::kBadNumber)
        return { LineFault::BadNumber, argumentText(entry, ArgKind::Number) };
    // The size test also keeps entry[1] and the text[2] of endsMnemonic inside the entry.
    if (decoded.command != DecodedEntry::kSkip || entry.size() < 2 || entry[0] == '#')
        return {};
    if (isAsciiLetter(entry[0]) && isAsciiLetter(entry[1]) && endsMnemonic(entry))
        return { LineFault::UnknownCommand, entry.substr(0, 2) };
    const size_t start = entry.find_first_not_of(" \t");
    if (start == 0 || start == std::string_view::npos)
        return {};
    // " FF" leaves "FF" here and gives the warning; " FFX" gives none, as no blank follows the two
    // letters.
    const std::string_view rest = entry.substr(start);
    if (rest.size() >= 2 && findCommand(rest) != nullptr && endsMnemonic(rest))
        return { LineFault::CommandNotInColumn1, rest.substr(0, 2) };
    return {};
}

std::string lineFaultMessage(const LineCheck& check)
{
    const std::string subject(check.subject);
    switch (check.fault) {
    case LineFault::BadNumber:
        return invalidIntegerMessage(check.subject);
    case LineFault::UnknownCommand:
        return "warning: unknown command '" + subject + "'";
    case LineFault::CommandNotInColumn1:
        return "warning: command '" + subject + "' not in column 1 is ignored";
    case LineFault::None:
        break;
    }
    return {};
}
