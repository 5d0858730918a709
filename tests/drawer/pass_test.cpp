// The render pass: its fixed start, page breaks, and an error that ends it at its line.

#include "drawertest.h"
#include "errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

TEST(Pass, EmptyListClearsAndPlacesThePen)
{
    // None of these entries does anything: " LL 10" has its command in column 2, and QQ is no
    // command. The pass is therefore just its four opening calls.
    struct Row {
        const char* name;
        std::vector<std::string> lines;
    } const rows[] = {
        { "empty list", {} },
        { "comments alone", { "# one", "#two", "#" } },
        { "empty entries and unknown lines", { "", " LL 10", "QQ" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tdrawer drawer;
        const RecordingSurface surface = passOnScreen(drawer, row.lines);
        EXPECT_EQ(surface.calls, passStart({ 0, 0 }));
        EXPECT_EQ(drawer.Extent, 0);
    }
}

// The pass keeps the device values it read, and lets go of the surface when it ends.
TEST(Pass, KeepsTheDeviceValuesAndLetsGoOfTheSurface)
{
    tdrawer drawer;
    // The values all differ, so a swap of X and Y or of two device values shows. The start stays
    // at 0, 0, which means the physical offsets do not shift the pen.
    RecordingSurface::Device device;
    device.dpiX = 300;
    device.dpiY = 600;
    device.offsetX = 11;
    device.offsetY = 22;
    device.clip = { 5, 6, 700, 800 };
    RecordingSurface surface(device);
    drawer.Draw(surface);
    EXPECT_EQ(surface.calls, passStart({ 0, 0 }, { 5, 6, 700, 800 }));
    EXPECT_EQ(drawer.Canvas, nullptr);
    EXPECT_EQ(drawer.PixelsPerInchX, 300);
    EXPECT_EQ(drawer.PixelsPerInchY, 600);
    EXPECT_EQ(drawer.PhysicalOffsetX, 11);
    EXPECT_EQ(drawer.PhysicalOffsetY, 22);
}

TEST(Pass, StartsAtTheMarginsLessTheScrollOffsets)
{
    tdrawer drawer;
    // The origin is 100 - 30 = 70 and 40 - 50 = -10. Negative coordinates are passed on as they
    // are, and the start itself already raises Extent to 70.
    drawer.LeftMargin = 100;
    drawer.TopMargin = 40;
    drawer.ScrollX = 30;
    drawer.ScrollY = 50;
    RecordingSurface surface = RecordingSurface::screen();
    drawer.Draw(surface);
    EXPECT_EQ(surface.calls, passStart({ 70, -10 }));
    EXPECT_EQ(drawer.Extent, 70);
}

TEST(Pass, FormFeedBreaksThePageOnPrintersOnly)
{
    // FF breaks the page only if the device reports printer technology and another entry follows.
    // What follows does not matter: a comment or an empty entry is enough for a new sheet. After
    // the break the pen is at the current margins, at 600 dpi 10 mm = 236, and a line of 1 mm adds
    // 23 to make 259. The last row has a printer's resolution but reports a display, so FF does
    // nothing.
    struct Row {
        const char* name;
        RecordingSurface surface;
        std::vector<std::string> lines;
        std::vector<SurfaceCall> drawn;
    } rows[] = {
        { "printer", RecordingSurface::printer(), { "LM 10", "TM 10", "LL 1", "FF", "LL 1" },
            { lineTo(23, 0), newSheet(), moveTo(236, 236), lineTo(259, 236) } },
        { "printer, lower case", RecordingSurface::printer(), { "LL 1", "ff", "LL 1" },
            { lineTo(23, 0), newSheet(), moveTo(0, 0), lineTo(23, 0) } },
        { "printer, last entry", RecordingSurface::printer(), { "LL 1", "FF" }, { lineTo(23, 0) } },
        { "printer, FF alone", RecordingSurface::printer(), { "FF" }, {} },
        { "printer, two FF at the end", RecordingSurface::printer(), { "FF", "FF" },
            { newSheet(), moveTo(0, 0) } },
        { "printer, only a comment after", RecordingSurface::printer(), { "LL 1", "FF", "# end" },
            { lineTo(23, 0), newSheet(), moveTo(0, 0) } },
        { "printer, only an empty entry after", RecordingSurface::printer(), { "FF", "" },
            { newSheet(), moveTo(0, 0) } },
        { "screen", RecordingSurface::screen(), { "LL 1", "FF", "LL 1" }, { lineTo(3, 0), lineTo(6, 0) } },
        { "printer that reports another technology",
            RecordingSurface({ { 600, 600, 0, 0, DT_RASDISPLAY, 600 }, { 0, 0, 4958, 7017 } }),
            { "LL 1", "FF", "LL 1" }, { lineTo(23, 0), lineTo(46, 0) } },
    };
    // Not const, because drawing records into the surface held by the row.
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        tdrawer drawer;
        setLines(drawer, row.lines);
        drawer.Draw(row.surface);
        EXPECT_EQ(drawnAfterStart(row.surface), row.drawn);
    }
}

TEST(Pass, FormFeedAsksForTheTechnologyUnlessLast)
{
    // An FF in last place is skipped before the device is asked, so three in a row ask twice. The
    // surface here is a screen, so the counts do not depend on a page actually being broken.
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        size_t technologyQueries;
    } const rows[] = {
        { "in the middle", { "FF", "LL 1" }, 1 },
        { "last entry", { "LL 1", "FF" }, 0 },
        { "twice", { "FF", "FF", "FF" }, 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tdrawer drawer;
        const RecordingSurface surface = passOnScreen(drawer, row.lines);
        EXPECT_EQ(std::count(surface.queries.begin(), surface.queries.end(), DeviceCap::Technology),
            static_cast<std::ptrdiff_t>(row.technologyQueries));
    }
}

TEST(Pass, FormFeedOnAScreenLeavesPenAndExtent)
{
    tdrawer drawer;
    // SP after FF stores the pen, which shows that it was left alone. Margin and position are
    // scaled separately and then added: 188 + 37 = 225, where 60 mm scaled at once would give 226.
    const RecordingSurface surface = passOnScreen(drawer, { "LM 50", "XP 10", "FF", "SP" });
    EXPECT_EQ(drawer.SavedPos, (DevicePoint { 225, 0 }));
    EXPECT_EQ(drawer.Extent, 225);
}

// An invalid number ends the pass at its line in every pass; earlier lines are drawn
// every time and the state stays as the line before left it.
TEST(Pass, InvalidNumberStopsEveryPassAtItsLine)
{
    tdrawer drawer;
    // The bare LM has no number and ends the pass. The commands before it leave traces to look
    // for, and each one after it would change the same state or draw again if it were run.
    setLines(drawer, { "XP 10", "LL 5", "BT keep", "TD 45", "LM", "LL 5", "TD 90", "BT lost", "LM 30" });
    // Each distance is cut before it is added: 37 + 18 = 55, not the 56 that 15 mm at once would
    // give.
    const std::vector<SurfaceCall> drawnBeforeIt { moveTo(37, 0), lineTo(55, 0) };
    // Repeated on one drawer because its state outlives a pass. XP sets an absolute position, so
    // the drawing and Extent come out the same each time.
    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        RecordingSurface surface = RecordingSurface::screen();
        try {
            drawer.Draw(surface);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), "'' is not a valid integer value");
        }
        EXPECT_EQ(drawnAfterStart(surface), drawnBeforeIt);
        EXPECT_EQ(surface.penPosition(), (DevicePoint { 55, 0 }));
        EXPECT_EQ(drawer.TextAngle, 45);
        EXPECT_EQ(drawer.TextBuffer, "keep");
        // The number is read before the margin is changed, so the failing LM leaves it at 0, and
        // the later LM 30 is not reached.
        EXPECT_EQ(drawer.LeftMargin, 0);
        EXPECT_EQ(drawer.Extent, 55);
        EXPECT_EQ(drawer.Canvas, nullptr); // the surface, about to go, is let go of
    }
}

TEST(Pass, InvalidNumberOnTheFirstLineDrawsOnlyTheStart)
{
    tdrawer drawer;
    // The trailing blank makes the number invalid. The opening calls are still recorded, since the
    // start of the pass comes before its first entry.
    setLines(drawer, { "LM 20 ", "LL 5" });
    RecordingSurface surface = RecordingSurface::screen();
    EXPECT_THROW(drawer.Draw(surface), EConvertError);
    EXPECT_EQ(surface.calls, passStart({ 0, 0 }));
}

// A list that has been mended draws through.
TEST(Pass, EditedListDrawsOnAfterAnError)
{
    tdrawer drawer;
    setLines(drawer, { "LL 1", "LL x", "LL 1" });
    RecordingSurface first = RecordingSurface::screen();
    EXPECT_THROW(drawer.Draw(first), EConvertError);
    // The same drawer is used again, so this also shows that the exception left nothing behind
    // that hinders a later pass. The three lines end at 3, 6 and 9, as each millimetre is cut to 3
    // units on its own.
    setLines(drawer, { "LL 1", "LL 1", "LL 1" });
    RecordingSurface second = RecordingSurface::screen();
    drawer.Draw(second);
    EXPECT_EQ(
        drawnAfterStart(second), (std::vector<SurfaceCall> { lineTo(3, 0), lineTo(6, 0), lineTo(9, 0) }));
}

// A pass with a progress hook draws what a plain pass draws; the hook hears of the entries
// done and their count before every stride of entries, the last partial stride included.
TEST(Pass, ProgressHookLeavesThePassAsItIs)
{
    // Two full strides and a rest of three entries, so that the hook is also called for an
    // incomplete stride.
    const size_t count = tdrawer::kProgressStride * 2 + 3;
    const std::vector<std::string> lines(count, "LL 1");
    tdrawer plain;
    const RecordingSurface expected = passOnScreen(plain, lines);

    tdrawer watched;
    setLines(watched, lines);
    RecordingSurface surface = RecordingSurface::screen();
    std::vector<std::pair<size_t, size_t>> heard;
    watched.Draw(surface, [&](size_t done, size_t n) { heard.emplace_back(done, n); });
    EXPECT_EQ(surface.calls, expected.calls);
    // The first number is the entries already done, so it starts at 0. No call follows the last
    // stride: the hook never hears done equal to count, and a caller showing progress must
    // complete its display itself.
    const std::vector<std::pair<size_t, size_t>> strides { { 0, count }, { tdrawer::kProgressStride, count },
        { 2 * tdrawer::kProgressStride, count } };
    EXPECT_EQ(heard, strides);
}
