// Millimetres to device units, and margins measured from the edge of the sheet against
// the printer's unprintable strip.

#include "drawertest.h"

#include <gtest/gtest.h>

#include <string>

TEST(Units, MillimetresTruncateTowardZero)
{
    // An inch has 25.4 mm, so 10 mm at 96 is 37.8 and gives 37, not 38. Negative values lose their
    // fraction the same way: -20 mm is -75.6 and gives -75, where rounding down would give -76.
    struct Row {
        int32_t dpi;
        int32_t mm;
        int32_t units;
    } const rows[] = {
        { 96, 0, 0 },
        { 96, 1, 3 },
        { 96, 10, 37 },
        { 96, 20, 75 },
        { 96, -1, -3 },
        { 96, -10, -37 },
        { 96, -20, -75 },
        { 600, 1, 23 },
        { 600, 297, 7015 },
        { 600, -297, -7015 },
        { 600, 210, 4960 },
        { 300, 1, 11 },
        { 72, 1, 2 },
        { 0, 500, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.mm) + " mm at " + std::to_string(row.dpi));
        tdrawer drawer;
        drawer.PixelsPerInchX = row.dpi;
        drawer.PixelsPerInchY = row.dpi;
        EXPECT_EQ(drawer.MmToPixelsX(row.mm), row.units);
        EXPECT_EQ(drawer.MmToPixelsY(row.mm), row.units);
    }
}

TEST(Units, EachAxisUsesItsOwnResolution)
{
    tdrawer drawer;
    // Different values on the two axes reveal a conversion that reads the wrong one: 1 mm is 3.8
    // units across and 23.6 down.
    drawer.PixelsPerInchX = 96;
    drawer.PixelsPerInchY = 600;
    EXPECT_EQ(drawer.MmToPixelsX(1), 3);
    EXPECT_EQ(drawer.MmToPixelsY(1), 23);
}

// Each step converts its own argument, so the truncations of small steps add up.
TEST(Units, RelativeStepsAreConvertedOneByOne)
{
    // Ten steps of 1 mm move 10 * 3 = 30 units, while one step of 10 mm moves 37.
    std::vector<std::string> tenSteps(10, "ML 1");
    tenSteps.push_back("SP");
    tdrawer drawer;
    const RecordingSurface surface = passOnScreen(drawer, tenSteps);
    EXPECT_EQ(surface.penPosition(), (DevicePoint { 30, 0 }));
    EXPECT_EQ(drawOnScreen({ "ML 10" }), std::vector<SurfaceCall> { moveTo(37, 0) });
}

TEST(Units, MarginIsMeasuredFromTheSheetEdge)
{
    // The margin is the converted distance less the offset, and not below 0. At 600 dots per inch
    // 10 mm is 236, so an offset of 100 leaves 136, 235 leaves 1 and 236 leaves 0; 4 mm is 94,
    // inside the strip of 100.
    struct Row {
        const char* name;
        int32_t dpi, offset, mm;
        int32_t margin;
    } const rows[] = {
        { "screen", 96, 0, 20, 75 },
        { "screen, zero", 96, 0, 0, 0 },
        { "screen, negative", 96, 0, -5, 0 },
        { "inside the strip", 600, 100, 4, 0 },
        { "beyond the strip", 600, 100, 10, 136 },
        { "equal to the strip", 600, 236, 10, 0 },
        { "one unit beyond the strip", 600, 235, 10, 1 },
        { "negative on a printer", 600, 100, -10, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingSurface::Device device;
        device.dpiX = device.dpiY = row.dpi;
        device.offsetX = row.offset;
        device.offsetY = row.offset + 1000; // the other axis must not matter
        RecordingSurface surface(device);
        tdrawer drawer;
        attach(drawer, surface);
        drawer.SetLeftMargin(row.mm);
        EXPECT_EQ(drawer.LeftMargin, row.margin);

        // The surface holds its own copy of the device, so the swapped offsets need a new surface,
        // to which the same drawer is then attached.
        std::swap(device.offsetX, device.offsetY);
        RecordingSurface turned(device);
        attach(drawer, turned);
        drawer.SetTopMargin(row.mm);
        EXPECT_EQ(drawer.TopMargin, row.margin);
    }
}

TEST(Units, MarginEntersAbsolutePositionsOnly)
{
    // LM 20 is 75 units, so XP 1 goes to 75 + 3 = 78 wherever the pen was, but ML 1 adds 3 to the
    // pen. TM 10 and YP 1 give 37 + 3 = 40, and the left margin set between them leaves x at 0.
    expectDrawnOnScreen({
        { "relative steps ignore a new margin", { "ML 1", "LM 20", "ML 1", "LL 1" },
            { moveTo(3, 0), moveTo(6, 0), lineTo(9, 0) } },
        { "XP uses it", { "ML 1", "LM 20", "XP 1" }, { moveTo(3, 0), moveTo(78, 0) } },
        { "YP uses the top margin", { "TM 10", "LM 20", "YP 1" }, { moveTo(0, 40) } },
        { "the second margin replaces the first", { "LM 20", "LM 10", "XP 0" }, { moveTo(37, 0) } },
    });
}

TEST(Units, PrinterPassPutsMarginsAgainstThePrintableArea)
{
    tdrawer drawer;
    setLines(drawer, { "LM 10", "TM 4", "XP 0", "YP 0", "XP 20", "YP 297", "LL 1" });
    RecordingSurface printer = RecordingSurface::printer(600, 100, 50);
    drawer.Draw(printer);
    // LM 10 is 236 - 100; TM 4 is 94 - 50; 20 mm is 472, 297 mm is 7015, 1 mm is 23.
    EXPECT_EQ(drawnAfterStart(printer),
        (std::vector<SurfaceCall> {
            moveTo(136, 0), moveTo(136, 44), moveTo(608, 44), moveTo(608, 7059), lineTo(631, 7059) }));
}

TEST(Units, ScrollOffsetsComeOffAbsolutePositions)
{
    tdrawer drawer;
    drawer.ScrollX = 30;
    drawer.ScrollY = 40;
    const RecordingSurface surface = passOnScreen(drawer, { "LM 20", "TM 20", "XP 10", "YP 10", "ML 1" });
    // The whole list is compared, because the scroll offsets already show in the first move, to
    // -30, -40. XP 10 is 75 + 37 - 30 = 82 and YP 10 is 75 + 37 - 40 = 72. The relative ML 1 adds
    // its 3 to 82 and takes no offset off again.
    EXPECT_EQ(surface.calls,
        (std::vector<SurfaceCall> { brush(clWhite), fill({ 0, 0, 793, 1123 }), moveTo(-30, -40), penWidth(2),
            moveTo(82, -40), moveTo(82, 72), moveTo(85, 72) }));
}
