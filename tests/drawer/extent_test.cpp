// The extent rule: which pen coordinates each operation compares with Extent.
// The pen is placed so that the coordinate an operation must not compare is the larger one.

#include "drawertest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One operation run from a known pen position. Where an operation must leave an axis out, that
// axis usually sits at 500, so a wrong comparison would show up as an Extent of 500.
struct ExtentRow {
    const char* name;
    DevicePoint penBefore;
    std::function<void(tdrawer&)> operation;
    DevicePoint penAfter;
    int32_t extent;
};

// Relies on a new drawer having Extent 0, which is what the rows for operations that compare
// nothing expect. The pen position is read from the surface, so the row checks where the drawing
// really went.
void expectExtent(RecordingSurface& surface, const ExtentRow& row)
{
    SCOPED_TRACE(row.name);
    tdrawer drawer;
    attach(drawer, surface, row.penBefore);
    row.operation(drawer);
    EXPECT_EQ(surface.penPosition(), row.penAfter);
    EXPECT_EQ(drawer.Extent, row.extent);
}

} // namespace

TEST(Extent, EachOperationComparesItsCoordinates)
{
    // Arguments are scaled as millimetres at 96 dpi with the fraction dropped: 10 gives 37.8 and
    // so 37, 1 gives 3. Dropping goes towards zero for negative values too, so LineYInc(-10) takes
    // Y from 100 to 63. Relative operations add the scaled distance to the pen (7 + 37 = 44). Text
    // is 10 units wide per character on this surface, so "abc" advances X from 100 to 130.
    const ExtentRow rows[] = {
        { "MoveToXY compares X", { 0, 0 }, [](tdrawer& d) { d.MoveToXY(10, 1); }, { 37, 3 }, 37 },
        { "MoveToXY compares Y", { 0, 0 }, [](tdrawer& d) { d.MoveToXY(1, 10); }, { 3, 37 }, 37 },
        { "SetX compares X only", { 7, 500 }, [](tdrawer& d) { d.SetX(10); }, { 37, 500 }, 37 },
        { "SetY compares Y only", { 500, 7 }, [](tdrawer& d) { d.SetY(10); }, { 500, 37 }, 37 },
        { "LineXInc", { 7, 500 }, [](tdrawer& d) { d.LineXInc(10); }, { 44, 500 }, 44 },
        { "LineXDec", { 100, 500 }, [](tdrawer& d) { d.LineXDec(10); }, { 63, 500 }, 63 },
        { "LineXDec, negative, draws right", { 7, 500 }, [](tdrawer& d) { d.LineXDec(-10); }, { 44, 500 },
            44 },
        { "MoveXInc", { 7, 500 }, [](tdrawer& d) { d.MoveXInc(10); }, { 44, 500 }, 44 },
        { "MoveXDec", { 100, 500 }, [](tdrawer& d) { d.MoveXDec(10); }, { 63, 500 }, 63 },
        { "LineYInc", { 500, 7 }, [](tdrawer& d) { d.LineYInc(10); }, { 500, 44 }, 44 },
        { "LineYDec", { 500, 100 }, [](tdrawer& d) { d.LineYDec(10); }, { 500, 63 }, 63 },
        { "LineYInc, negative, draws up", { 500, 100 }, [](tdrawer& d) { d.LineYInc(-10); }, { 500, 63 },
            63 },
        { "MoveYInc", { 500, 7 }, [](tdrawer& d) { d.MoveYInc(10); }, { 500, 44 }, 44 },
        { "MoveYDec", { 500, 100 }, [](tdrawer& d) { d.MoveYDec(10); }, { 500, 63 }, 63 },
        { "TextOutMove compares the advanced X", { 100, 20 }, [](tdrawer& d) { d.TextOutMove("abc"); },
            { 130, 20 }, 130 },
        { "TextOutMove compares Y", { 10, 200 }, [](tdrawer& d) { d.TextOutMove("abc"); }, { 40, 200 }, 200 },
        { "TextOutStay compares before going back", { 100, 20 }, [](tdrawer& d) { d.TextOutStay("abcde"); },
            { 100, 20 }, 150 },
        { "TextFromBuffer", { 100, 20 },
            [](tdrawer& d) {
                // Two characters take 20 units, so X reaches 120 and is compared there before the
                // pen returns to 100. With an empty buffer, as in the next row, the unmoved X of
                // 100 is still compared.
                d.TextBuffer = "ABCDEF";
                d.TextFromBuffer(2);
            },
            { 100, 20 }, 120 },
        { "TextFromBuffer, empty piece", { 100, 20 }, [](tdrawer& d) { d.TextFromBuffer(5); }, { 100, 20 },
            100 },
        { "SavePos", { 500, 500 }, [](tdrawer& d) { d.SavePos(); }, { 500, 500 }, 0 },
        { "RestorePos", { 0, 0 },
            [](tdrawer& d) {
                // Both values exceed an Extent of 0, so the expected 0 shows that restoring a
                // position moves the pen without comparing it.
                d.SavedPos = { 900, 800 };
                d.RestorePos();
            },
            { 900, 800 }, 0 },
        { "TextOutRotated", { 500, 500 },
            [](tdrawer& d) {
                // Rotated text neither advances the pen nor counts towards Extent, unlike the
                // other text operations above.
                d.TextAngle = 90;
                d.TextOutRotated("abc");
            },
            { 500, 500 }, 0 },
        { "SetTextSize", { 500, 500 }, [](tdrawer& d) { d.SetTextSize(12); }, { 500, 500 }, 0 },
        { "SetLeftMargin", { 500, 500 }, [](tdrawer& d) { d.SetLeftMargin(300); }, { 500, 500 }, 0 },
        { "SetTopMargin", { 500, 500 }, [](tdrawer& d) { d.SetTopMargin(300); }, { 500, 500 }, 0 },
        { "SetTextBuffer", { 500, 500 }, [](tdrawer& d) { d.SetTextBuffer("abc"); }, { 500, 500 }, 0 },
        { "ClearPage", { 500, 500 }, [](tdrawer& d) { d.ClearPage(clWhite); }, { 500, 500 }, 0 },
        { "PageBreak on a screen", { 500, 500 }, [](tdrawer& d) { d.PageBreak(); }, { 500, 500 }, 0 },
    };
    for (const ExtentRow& row : rows) {
        // A new surface for each row keeps the pen and the recorded calls of one operation out of
        // the next.
        RecordingSurface surface = RecordingSurface::screen();
        expectExtent(surface, row);
    }
}

TEST(Extent, PageBreakOnAPrinterComparesTheNewOrigin)
{
    RecordingSurface printer = RecordingSurface::printer();
    tdrawer drawer;
    attach(drawer, printer, { 500, 500 });
    // Set after attaching, because only the page break is to use them. The new origin is 40 - 5 =
    // 35 and 70 - 0 = 70, so Extent becomes 70; the old pen at 500, 500 must not count.
    drawer.LeftMargin = 40;
    drawer.TopMargin = 70;
    drawer.ScrollX = 5;
    drawer.PageBreak();
    EXPECT_EQ(printer.calls, (std::vector<SurfaceCall> { newSheet(), moveTo(35, 70) }));
    EXPECT_EQ(drawer.Extent, 70);
}

TEST(Extent, IsNeverLowered)
{
    struct Row {
        const char* name;
        int32_t scroll;
        std::vector<std::string> lines;
    } const rows[] = {
        { "scrolled beyond the drawing", 5000,
            { "XP 10", "YP 10", "LL 10", "LD 10", "TX abc", "TL abc", "MD 5", "ML 5" } },
        { "smaller coordinates", 0, { "XP 1", "YP 1", "LL 1", "TX a", "MU 50", "MR 50" } },
        { "negative moves", 0, { "MU 100", "MR 100", "LU 100", "LR 100", "TX abc" } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tdrawer drawer;
        // Starts above what the rows can reach, so a pass that reset Extent or assigned it without
        // comparing would fail. In the second row the pen gets no further than 3 + 3 + 10 = 16 on
        // X.
        drawer.Extent = 60;
        // An offset of 5000 makes the pen coordinates negative, as the pass starts at margin less
        // offset.
        drawer.ScrollX = drawer.ScrollY = row.scroll;
        const RecordingSurface surface = passOnScreen(drawer, row.lines);
        EXPECT_EQ(drawer.Extent, 60);
    }
}

TEST(Extent, GrowsToTheLargestCoordinateOfThePass)
{
    tdrawer drawer;
    // The last two commands bring the pen back towards the origin, so the final position alone
    // would give too small a value; the peak in the middle of the pass has to be kept.
    const RecordingSurface surface
        = passOnScreen(drawer, { "XP 10", "LD 20", "TX abcdefghij", "MR 100", "YP 0" });
    // 37 + 100 units of text on X; 75 on Y.
    EXPECT_EQ(drawer.Extent, 137);
}
