// The check of one entry: what stops a pass and with which message, what a pass ignores
// though it looks like a command, and that the pass itself agrees.

#include "drawertest.h"
#include "errors.h"
#include "filelines.h"
#include "linecheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An entry with the fault and exact text expected for it. The message is empty when there is no
// fault; the two kinds of warning carry a text but do not stop a pass.
struct CheckRow {
    std::string entry;
    LineFault fault;
    std::string message;
};

// Shared by two tests, so that the check and the pass are held to the same entries.
const std::vector<CheckRow>& checkRows()
{
    // An unknown pair of letters is reported only when no further letter or digit follows
    // directly: "XX 5" and "qq" are, "Hello world" and "X1 5" are not. After leading blanks only a
    // real command is reported, so "  XX 5" and " LLAMA" pass. Commands without a number, such as
    // TX and SP, accept what follows them.
    static const std::vector<CheckRow> rows = {
        { "", LineFault::None, "" },
        { "L", LineFault::None, "" },
        { "#LL x", LineFault::None, "" },
        { "LM 20", LineFault::None, "" },
        { "lm+20", LineFault::None, "" },
        { "TX 5 mm", LineFault::None, "" },
        { "SP junk", LineFault::None, "" },
        { "LM", LineFault::BadNumber, "'' is not a valid integer value" },
        { "LM 2x", LineFault::BadNumber, "' 2x' is not a valid integer value" },
        { "TS 10 ", LineFault::BadNumber, "' 10 ' is not a valid integer value" },
        { "ll\t5", LineFault::BadNumber, "'\t5' is not a valid integer value" },
        { "XP -$14", LineFault::BadNumber, "' -$14' is not a valid integer value" },
        { "TB 2147483648", LineFault::BadNumber, "' 2147483648' is not a valid integer value" },
        { "LL 1\n2", LineFault::BadNumber, "' 1\n2' is not a valid integer value" },
        { "XX 5", LineFault::UnknownCommand, "warning: unknown command 'XX'" },
        { "qq", LineFault::UnknownCommand, "warning: unknown command 'qq'" },
        { "Hello world", LineFault::None, "" },
        { "X1 5", LineFault::None, "" },
        { " LL 5", LineFault::CommandNotInColumn1, "warning: command 'LL' not in column 1 is ignored" },
        { "\t tx a", LineFault::CommandNotInColumn1, "warning: command 'tx' not in column 1 is ignored" },
        { "  XX 5", LineFault::None, "" },
        { " LLAMA", LineFault::None, "" },
        { "   ", LineFault::None, "" },
    };
    return rows;
}

TEST(LineCheck, FaultsAndMessages)
{
    for (const CheckRow& row : checkRows()) {
        SCOPED_TRACE(row.entry);
        const LineCheck check = checkLine(row.entry);
        EXPECT_EQ(check.fault, row.fault);
        EXPECT_EQ(lineFaultMessage(check), row.message);
        EXPECT_EQ(check.stopsPass(), row.fault == LineFault::BadNumber);
    }
}

// A line stops the pass exactly when the check says so, with the check's message, and
// the lines before it are drawn.
TEST(LineCheck, AgreesWithThePass)
{
    for (const CheckRow& row : checkRows()) {
        SCOPED_TRACE(row.entry);
        tdrawer drawer;
        // The entry stands between two valid ones, so its index is 1 and any error can only come
        // from it.
        setLines(drawer, { "XP 1", row.entry, "LL 5" });
        RecordingSurface surface;
        // Stands for a pass that ended without an exception; no real message has this text.
        std::string raised = "(nothing)";
        try {
            drawer.Draw(surface);
        } catch (const EConvertError& e) {
            raised = e.what();
        }
        EXPECT_EQ(raised, row.fault == LineFault::BadNumber ? row.message : "(nothing)");

        std::vector<std::pair<size_t, std::string>> reported;
        // Here the bad number arrives through the callback with its zero-based entry index, not as
        // an exception. Warnings are not reported, so the list stays empty for them.
        drawer.checkingPass(surface,
            [&](size_t entry, const std::string& message) { reported.emplace_back(entry, message); });
        const auto expected = row.fault == LineFault::BadNumber
            ? std::vector<std::pair<size_t, std::string>> { { 1, row.message } }
            : std::vector<std::pair<size_t, std::string>> {};
        EXPECT_EQ(reported, expected);
    }
}

TEST(FileLineNumbers, KeepsOnlyWhereEntriesSkipLines)
{
    FileLineNumbers numbers;
    const size_t lines[] = { 1, 2, 3, 5, 6, 10, 11, 12 };
    for (size_t i = 0; i < std::size(lines); ++i)
        numbers.add(i, lines[i]);
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(numbers.lineOf(i), lines[i]);
    }
}

// After an edit: entries typed in the editor have no line (0), the others keep theirs, in
// whatever order the edit left them.
TEST(FileLineNumbers, KeepEntriesWithoutALineAndLinesOutOfOrder)
{
    FileLineNumbers numbers;
    // Zeros next to each other must both stay 0 and not count up as lines in sequence would. The
    // step from 9 back to 2 covers a line number that falls.
    const size_t lines[] = { 0, 0, 3, 4, 0, 9, 2, 0, 0, 10 };
    for (size_t i = 0; i < std::size(lines); ++i)
        numbers.add(i, lines[i]);
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(numbers.lineOf(i), lines[i]);
    }
}

TEST(FileLineNumbers, HoldOnlyForTheListAsItWas)
{
    CommandList list;
    list.append("LM 1");
    FileLineNumbers numbers;
    EXPECT_FALSE(numbers.holdFor(list));
    numbers.describe(list);
    EXPECT_TRUE(numbers.holdFor(list));
    // Equal text is not enough: neither a copy nor the same list cleared and refilled with "LM 1"
    // is accepted, so stale line numbers cannot be applied to a list that merely looks the same.
    const CommandList copy = list;
    EXPECT_FALSE(numbers.holdFor(copy));
    list.clear();
    list.append("LM 1");
    EXPECT_FALSE(numbers.holdFor(list));
}

} // namespace
