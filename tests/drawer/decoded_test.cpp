// The pass runs over the command list decoded once per change of the list: after an edit
// the next pass must draw the edited list exactly as a fresh drawer would, errors included.

#include "drawertest.h"
#include "errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Outcome {
    std::vector<SurfaceCall> drawn;
    std::string error; // the message of the error that ended the pass, if any
};

Outcome pass(tdrawer& drawer)
{
    RecordingSurface surface = RecordingSurface::screen();
    Outcome outcome;
    try {
        drawer.Draw(surface);
    } catch (const EConvertError& e) {
        outcome.error = e.what();
    }
    outcome.drawn = drawnAfterStart(surface);
    return outcome;
}

} // namespace

TEST(DecodedCommands, APassAfterAnEditDrawsTheEditedList)
{
    struct Row {
        const char* name;
        std::vector<std::string> before;
        std::vector<std::string> after;
    } const rows[] = {
        { "as many entries, other commands", { "LL 10", "LD 10" }, { "LD 10", "TX 7" } },
        { "a number changed", { "LL 10" }, { "LL 20" } },
        { "a bad number mended", { "LL 10", "LL x", "LD 5" }, { "LL 10", "LL 5", "LD 5" } },
        { "a good number broken", { "LL 10", "LL 5", "LD 5" }, { "LL 10", "LL $G", "LD 5" } },
        { "a command made a comment", { "LL 10" }, { "#LL 10" } },
        { "emptied", { "LL 10", "TX a" }, {} },
        { "a text changed", { "TX abc" }, { "TX xyz" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tdrawer edited;
        setLines(edited, row.before);
        pass(edited);
        setLines(edited, row.after);
        const Outcome afterEdit = pass(edited);

        tdrawer fresh;
        setLines(fresh, row.after);
        const Outcome expected = pass(fresh);
        EXPECT_EQ(afterEdit.drawn, expected.drawn);
        EXPECT_EQ(afterEdit.error, expected.error);
    }
}

// Entries appended after a pass are drawn by the next one.
TEST(DecodedCommands, EntriesAppendedAfterAPassAreDrawn)
{
    tdrawer drawer;
    setLines(drawer, { "LL 10" });
    pass(drawer);
    drawer.Lines.append("LD 10");
    drawer.Lines.append("LL $Q");
    const Outcome outcome = pass(drawer);
    EXPECT_EQ(outcome.drawn, (std::vector<SurfaceCall> { lineTo(37, 0), lineTo(37, 37) }));
    EXPECT_EQ(outcome.error, "' $Q' is not a valid integer value");
}

// A list assigned whole, copied or moved in, is drawn by the next pass, even where it has
// as many entries and as many changes behind it as the list it replaces.
TEST(DecodedCommands, AListAssignedWholeIsDrawn)
{
    const auto listOf = [](std::string_view entry) {
        CommandList list;
        list.append(entry);
        return list;
    };
    tdrawer copied;
    copied.Lines = listOf("LL 10");
    pass(copied);
    const CommandList other = listOf("LD 10");
    copied.Lines = other;
    EXPECT_EQ(pass(copied).drawn, (std::vector<SurfaceCall> { lineTo(0, 37) }));

    tdrawer moved;
    moved.Lines = listOf("LL 10");
    pass(moved);
    CommandList source = listOf("LU 10");
    moved.Lines = std::move(source);
    EXPECT_EQ(pass(moved).drawn, (std::vector<SurfaceCall> { lineTo(0, -37) }));

    // The list moved from is empty, and a drawer of its own draws nothing from it.
    tdrawer left;
    left.Lines = listOf("LL 10");
    pass(left);
    CommandList taken = std::move(left.Lines);
    EXPECT_EQ(pass(left).drawn, std::vector<SurfaceCall> {});
}

// A drawer that keeps nothing decoded between passes draws each pass as one that does.
TEST(DecodedCommands, APassThatKeepsNothingDrawsTheSame)
{
    const std::vector<std::string> lists[] = {
        { "LL 10", "LD 10", "#LL 5", "TX text", "TS 14", "TT turned", "BT buffer", "TB 3" },
        { "LL 10", "LL 1x", "LD 5" },
        { "", "X", "ZZ 4", "  LL 3", "LL $10", "FF", "LU 2" },
    };
    for (const std::vector<std::string>& lines : lists) {
        SCOPED_TRACE(lines.front());
        tdrawer keeping;
        setLines(keeping, lines);
        tdrawer once;
        setLines(once, lines);
        once.keepDecoded = false;
        for (int i = 0; i < 2; ++i) {
            const Outcome expected = pass(keeping);
            const Outcome drawn = pass(once);
            EXPECT_EQ(drawn.drawn, expected.drawn);
            EXPECT_EQ(drawn.error, expected.error);
        }
    }
}
