#pragma once
// What a check says of one entry of the command list: whether it would stop a pass, and
// with which message, or whether a pass ignores it though it looks like a command. The
// renderer's check and the editor's marks both ask here, so they never disagree.

#include <string>
#include <string_view>

enum class LineFault {
    None,
    BadNumber, // stops a pass: the command's number is malformed
    UnknownCommand, // ignored: two letters, alone or before a blank, that name no command
    CommandNotInColumn1, // ignored: a command's mnemonic after blanks or tabs
};

struct LineCheck {
    LineFault fault = LineFault::None;
    // What the message quotes, a part of the entry: the number's argument text for
    // BadNumber, the two letters of the mnemonic otherwise.
    std::string_view subject;

    bool stopsPass() const { return fault == LineFault::BadNumber; }
    bool isWarning() const
    {
        return fault == LineFault::UnknownCommand || fault == LineFault::CommandNotInColumn1;
    }
};

// The check of `entry`. The view it holds points into `entry`. Throws nothing.
LineCheck checkLine(std::string_view entry);

// The check's message in code page 1251: for BadNumber the very message of the error that
// stops the pass ("'TEXT' is not a valid integer value"), for the others
// "warning: unknown command 'XX'" and "warning: command 'XX' not in column 1 is ignored";
// empty for None.
std::string lineFaultMessage(const LineCheck& check);
