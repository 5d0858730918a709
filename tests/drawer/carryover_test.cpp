// What one pass leaves to the next: margins, the saved position, the text angle, the text
// buffer and the extent carry over, also from the screen to the printer and back.
// Screen: 96 dpi (10 mm = 37, 20 mm = 75). Printer: 600 dpi, unprintable strip 100 x 50.

#include "drawertest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs several passes on one drawer and checks what the later ones inherit from the earlier. Most
// tests hand a command list and a row of surfaces to expectPasses, which draws them in order and
// compares the origin and the calls of each pass; the others drive the drawer by hand to change
// scroll offsets or lists between passes. Values carried over are plain device units and are not
// rescaled when the resolution changes, so the order of screen and printer passes decides the
// expected numbers.
RecordingSurface screen() { return RecordingSurface::screen(); }
RecordingSurface printer() { return RecordingSurface::printer(600, 100, 50); }

// One pass of a sequence. Its expectations depend on the steps before it, so moving or dropping a
// step changes those of the later ones.
struct PassStep {
    const char* name;
    RecordingSurface surface;
    std::vector<SurfaceCall> drawn; // the calls of the pass after its start
    DevicePoint origin; // where the pass put the pen first
};

// Runs the passes in order on one drawer with one command list.
void expectPasses(const std::vector<std::string>& lines, std::vector<PassStep> steps)
{
    // The drawer is made once, outside the loop: a new one for each step would lose the state
    // under test.
    tdrawer drawer;
    setLines(drawer, lines);
    for (PassStep& step : steps) {
        SCOPED_TRACE(step.name);
        drawer.Draw(step.surface);
        // The origin is the third recorded call and is not among those that drawnAfterStart
        // returns, so it is checked by index. Stopping here on a short record keeps that index in
        // range.
        ASSERT_GE(step.surface.calls.size(), 4u);
        EXPECT_EQ(step.surface.calls[2], moveTo(step.origin.x, step.origin.y));
        EXPECT_EQ(drawnAfterStart(step.surface), step.drawn);
    }
}

} // namespace

TEST(CarryOver, MarginsOfThePreviousPassPlaceTheOrigin)
{
    // The first LL and XP run before LM and TM and so show the inherited margins. On the printer
    // they still use 75 and 37 as they stand; LM 20 then gives 472 - 100 = 372 and TM 10 gives 236
    // - 50 = 186, as the unprintable strip is taken off.
    expectPasses({ "LL 1", "XP 0", "LM 20", "TM 10", "XP 0", "YP 0" },
        {
            { "first pass starts at 0", screen(),
                { lineTo(3, 0), moveTo(0, 0), moveTo(75, 0), moveTo(75, 37) }, { 0, 0 } },
            { "second pass starts at the margins", screen(),
                { lineTo(78, 37), moveTo(75, 37), moveTo(75, 37), moveTo(75, 37) }, { 75, 37 } },
            { "printer starts at the screen's margins in printer units", printer(),
                { lineTo(98, 37), moveTo(75, 37), moveTo(372, 37), moveTo(372, 186) }, { 75, 37 } },
            { "screen after printing starts at the printer's margins", screen(),
                { lineTo(375, 186), moveTo(372, 186), moveTo(75, 186), moveTo(75, 37) }, { 372, 186 } },
        });
}

TEST(CarryOver, FirstPassStartsAtTheScrollOffsetsAlone)
{
    tdrawer drawer;
    drawer.ScrollX = 10;
    drawer.ScrollY = 20;
    setLines(drawer, { "ML 1", "LM 20", "TM 20" });
    RecordingSurface first = screen();
    drawer.Draw(first);
    EXPECT_EQ(first.calls[2], moveTo(-10, -20));
    RecordingSurface second = screen();
    drawer.Draw(second);
    // 20 mm is 75 units, less the scroll offsets: 75 - 10 = 65 and 75 - 20 = 55.
    EXPECT_EQ(second.calls[2], moveTo(65, 55));
}

TEST(CarryOver, SavedPositionOfAnEarlierPass)
{
    // The leading RP shows what the previous pass saved, before this pass's own SP replaces it.
    // The printer therefore goes to the screen's 37, 37 first and to its own 236, 236 at the end.
    expectPasses({ "RP", "XP 10", "YP 10", "SP", "XP 0", "RP" },
        {
            { "first pass: RP before SP goes to 0, 0", screen(),
                { moveTo(0, 0), moveTo(37, 0), moveTo(37, 37), moveTo(0, 37), moveTo(37, 37) }, { 0, 0 } },
            { "second pass: RP before SP goes to the last saved", printer(),
                { moveTo(37, 37), moveTo(236, 37), moveTo(236, 236), moveTo(0, 236), moveTo(236, 236) },
                { 0, 0 } },
            { "screen after printing: the printer's position", screen(),
                { moveTo(236, 236), moveTo(37, 236), moveTo(37, 37), moveTo(0, 37), moveTo(37, 37) },
                { 0, 0 } },
        });
}

TEST(CarryOver, SavedPositionKeepsTheScrollOffsetsOfItsMoment)
{
    tdrawer drawer;
    setLines(drawer, { "XP 10", "YP 50", "SP" });
    drawer.ScrollY = 100;
    RecordingSurface scrolled = screen();
    drawer.Draw(scrolled);
    // YP 50 is 188 units, less the scroll offset of 100. The position is saved with the offset
    // already taken off, so the RP below returns to 88 although ScrollY is 0 by then.
    EXPECT_EQ(drawer.SavedPos, (DevicePoint { 37, 88 }));

    setLines(drawer, { "RP" });
    drawer.ScrollY = 0;
    RecordingSurface onPrinter = printer();
    drawer.Draw(onPrinter);
    EXPECT_EQ(drawnAfterStart(onPrinter), std::vector<SurfaceCall> { moveTo(37, 88) });
}

TEST(CarryOver, TextAngleOfThePreviousPass)
{
    // The trailing TD -30 has no text after it in its own pass; it shows up as -300 tenths of a
    // degree in the first TT of the next.
    expectPasses({ "TT a", "TD 90", "TT b", "TD -30" },
        {
            { "first pass: 0 before the first TD", screen(),
                { rotatedText(0, 0, "a", 0), moveTo(0, 0), rotatedText(0, 0, "b", 900), moveTo(0, 0) },
                { 0, 0 } },
            { "second pass: the last TD of the first", printer(),
                { rotatedText(0, 0, "a", -300), moveTo(0, 0), rotatedText(0, 0, "b", 900), moveTo(0, 0) },
                { 0, 0 } },
        });
}

TEST(CarryOver, TextBufferLeftUnconsumed)
{
    // The second pass begins with CDEF in the buffer, so its first TB takes CD. BT then replaces
    // what is left instead of adding to it, and the last TB takes AB again.
    expectPasses({ "TB 2", "BT ABCDEF", "TB 2" },
        {
            { "first pass: TB before BT writes nothing", screen(),
                { text(0, 0, ""), moveTo(0, 0), moveTo(0, 0), text(0, 0, "AB"), moveTo(20, 0), moveTo(0, 0) },
                { 0, 0 } },
            { "second pass: TB takes what the first left", screen(),
                { text(0, 0, "CD"), moveTo(20, 0), moveTo(0, 0), text(0, 0, "AB"), moveTo(20, 0),
                    moveTo(0, 0) },
                { 0, 0 } },
        });
}

TEST(CarryOver, BufferSetBeforeEveryTakeGivesTheSameTextEachPass)
{
    expectPasses({ "BT ABCDEF", "TB 2" },
        {
            { "first", screen(), { text(0, 0, "AB"), moveTo(20, 0), moveTo(0, 0) }, { 0, 0 } },
            { "second", printer(), { text(0, 0, "AB"), moveTo(20, 0), moveTo(0, 0) }, { 0, 0 } },
        });
}

TEST(CarryOver, ExtentGrowsOverAllPassesAndSurfaces)
{
    tdrawer drawer;
    setLines(drawer, { "XP 10" });
    RecordingSurface first = screen();
    drawer.Draw(first);
    EXPECT_EQ(drawer.Extent, 37);

    RecordingSurface onPrinter = printer();
    drawer.Draw(onPrinter);
    EXPECT_EQ(drawer.Extent, 236);

    // This pass reaches just 37 again, which must not lower the 236 left by the printer.
    RecordingSurface after = screen();
    drawer.Draw(after);
    EXPECT_EQ(drawer.Extent, 236);
}

// A drawer made from another's state carries over what the other's next pass would: its
// pass on another surface draws what the original's would, and the original keeps its own.
TEST(CarryOver, ADrawerFromAnothersStateDrawsItsNextPassAndLeavesItAsItWas)
{
    tdrawer drawer;
    // TT comes first so that the next pass draws it with the inherited margins and the angle of 45
    // degrees, before LM, TM and TD run again.
    setLines(drawer,
        { "TT kept", "LM 20", "TM 10", "TD 45", "BT ABCDEF", "TB 2", "XP 30", "SP", "XP 0", "RP", "TX moved",
            "XP 90" });
    drawer.ScrollX = 4;
    drawer.ScrollY = 3;
    RecordingSurface first = screen();
    drawer.Draw(first);

    const int32_t extent = drawer.Extent;

    // The state is taken after the screen pass, so the copy and the original stand at the same
    // point before their printer passes.
    tdrawer copy(drawer.state());
    RecordingSurface copied = printer();
    copy.Draw(copied);
    // LM 20 and XP 90 come to 75 + 340 units on the screen but to 372 + 2125 on the printer,
    // before the scroll offset.
    EXPECT_GT(copy.Extent, extent);
    EXPECT_EQ(copy.PixelsPerInchX, 600);
    EXPECT_EQ(drawer.Extent, extent);
    EXPECT_EQ(drawer.PixelsPerInchX, 96);
    // These checks must come before the original's own printer pass: they show that the copy's
    // pass changed neither its extent, its resolution nor its text buffer.
    EXPECT_EQ(drawer.TextBuffer, "CDEF");

    RecordingSurface original = printer();
    drawer.Draw(original);
    EXPECT_EQ(original.calls, copied.calls);
    EXPECT_EQ(drawer.Extent, copy.Extent);
    EXPECT_EQ(entries(drawer.Lines), entries(copy.Lines));
}
