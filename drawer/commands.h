#pragma once
// The command language: the table of the 22 mnemonics and the argument columns.

#include <cstdint>
#include <span>
#include <string_view>

class tdrawer;

enum class ArgKind { None, Number, Text, LongText };

// What a command line hands its operation.
struct CommandArg {
    int32_t number = 0;
    std::string_view text;
    bool lastEntry = false; // the line is the last entry of the command list
};

struct Command {
    char mnemonic[3];
    ArgKind arg;
    void (*run)(tdrawer& drawer, const CommandArg& arg);
};

// The commands in the order the pass compares them.
std::span<const Command> commandTable();

// The command a line names by its first two characters (ASCII letters upper-cased), or null.
const Command* findCommand(std::string_view line);

// The argument text of `line` for a command of kind `kind`: columns 3 to 102 for a
// number, 4 to 253 for a text, 4 to 1003 for a long text, nothing otherwise.
std::string_view argumentText(std::string_view line, ArgKind kind);
