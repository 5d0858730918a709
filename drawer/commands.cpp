/*
 * Turns a command line into a call on the drawer. findCommand picks the table row from the first
 * two characters, argumentText cuts out the columns that the row's kind reads, and the row's
 * function hands the number or text to the drawer. decodeEntry keeps a row's index in one byte
 * whose values 0xFE and 0xFF are taken, so the table can hold at most 254 rows.
 */
#include "commands.h"

#include "udrawer.h"

namespace {

using D = tdrawer;
using A = CommandArg;

// The order of this table is the order of comparison.
constexpr Command kCommands[] = {
    { "LM", ArgKind::Number, [](D& d, const A& a) { d.SetLeftMargin(a.number); } },
    { "TM", ArgKind::Number, [](D& d, const A& a) { d.SetTopMargin(a.number); } },
    { "XP", ArgKind::Number, [](D& d, const A& a) { d.SetX(a.number); } },
    { "YP", ArgKind::Number, [](D& d, const A& a) { d.SetY(a.number); } },
    { "LL", ArgKind::Number, [](D& d, const A& a) { d.LineXInc(a.number); } },
    { "LR", ArgKind::Number, [](D& d, const A& a) { d.LineXDec(a.number); } },
    { "LD", ArgKind::Number, [](D& d, const A& a) { d.LineYInc(a.number); } },
    { "LU", ArgKind::Number, [](D& d, const A& a) { d.LineYDec(a.number); } },
    { "ML", ArgKind::Number, [](D& d, const A& a) { d.MoveXInc(a.number); } },
    { "MR", ArgKind::Number, [](D& d, const A& a) { d.MoveXDec(a.number); } },
    { "MD", ArgKind::Number, [](D& d, const A& a) { d.MoveYInc(a.number); } },
    { "MU", ArgKind::Number, [](D& d, const A& a) { d.MoveYDec(a.number); } },
    { "SP", ArgKind::None, [](D& d, const A&) { d.SavePos(); } },
    { "RP", ArgKind::None, [](D& d, const A&) { d.RestorePos(); } },
    { "TS", ArgKind::Number, [](D& d, const A& a) { d.SetTextSize(a.number); } },
    { "TX", ArgKind::Text, [](D& d, const A& a) { d.TextOutMove(a.text); } },
    { "TL", ArgKind::Text, [](D& d, const A& a) { d.TextOutStay(a.text); } },
    { "BT", ArgKind::LongText, [](D& d, const A& a) { d.SetTextBuffer(a.text); } },
    { "TB", ArgKind::Number, [](D& d, const A& a) { d.TextFromBuffer(a.number); } },
    { "TD", ArgKind::Number, [](D& d, const A& a) { d.TextAngle = a.number; } },
    { "TT", ArgKind::Text, [](D& d, const A& a) { d.TextOutRotated(a.text); } },
    // On the last entry a form feed would only add an empty sheet.
    { "FF", ArgKind::None,
        [](D& d, const A& a) {
            // Only the very last entry counts: a form feed followed by a comment or an empty entry
            // still breaks the page.
            if (!a.lastEntry)
                d.PageBreak();
        } },
};

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::span<const Command> commandTable() { return kCommands; }

const Command* findCommand(std::string_view line)
{
    // Keeps the reads of line[0] and line[1] in range.
    if (line.size() < 2)
        return nullptr;
    const char first = upperAscii(line[0]);
    const char second = upperAscii(line[1]);
    for (const Command& c : kCommands) {
        // What follows the two letters is not looked at, so "spare" runs SP.
        if (c.mnemonic[0] == first && c.mnemonic[1] == second)
            return &c;
    }
    return nullptr;
}

std::string_view argumentText(std::string_view line, ArgKind kind)
{
    // substr throws when it starts past the end, as column 3 of a bare "TX" would; such a line
    // gets an empty argument.
    const auto columns = [&](size_t first, size_t count) {
        return first <= line.size() ? line.substr(first, count) : std::string_view();
    };
    switch (kind) {
    case ArgKind::Number:
        // The number starts right after the mnemonic: "LM100" gives "100".
        return columns(2, 100);
    case ArgKind::Text:
        // Index 2 is a separator, dropped whatever it holds: "TX Hello" gives "Hello", "TXHello"
        // gives "ello".
        return columns(3, 250);
    case ArgKind::LongText:
        return columns(3, 1000);
    case ArgKind::None:
        break;
    }
    return {};
}
