// 32-bit arithmetic as a 32-bit machine without overflow checks does it, MulDiv's
// rounding, and commands whose values leave the 32-bit range. Every row here must also
// pass under the undefined-behaviour sanitizer.

#include "drawertest.h"
#include "int32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Checks wrapping 32-bit arithmetic on two levels: first the int32 functions alone, then a drawer
// whose text sizes, lengths, pen moves and text widths reach such values. The drawer tests either
// run a pass over a short command list on a recording surface and compare the recorded calls, or
// call the drawer's methods directly. Two rules meet here: text sizes go through mulDiv, which
// rounds and turns an overflow into -1, while lengths in millimetres and pen positions wrap modulo
// 2^32.
TEST(Arithmetic, MulDivRoundsHalvesAwayFromZero)
{
    struct Row {
        int32_t a, b, c;
        int32_t result;
    } const rows[] = {
        { 1, 1, 2, 1 },
        { -1, 1, 2, -1 },
        { 1, -1, 2, -1 },
        { 1, 1, -2, -1 },
        { -1, -1, 2, 1 },
        { -1, 1, -2, 1 },
        { 3, 1, 2, 2 },
        { 5, 1, 2, 3 },
        { -5, 1, 2, -3 },
        { 1, 1, 3, 0 },
        { 2, 1, 3, 1 },
        { -2, 1, 3, -1 },
        { 0, 96, 72, 0 },
        { 12, 96, 72, 16 },
        { 9, 100, 72, 13 }, // 12.5
        { -9, 100, 72, -13 },
        { 10, 100, 72, 14 }, // 13.89
        { 7, 100, 72, 10 }, // 9.72
        { 8, 99, 72, 11 }, // 11.0
        { 2147483647, 2, 2, 2147483647 }, // the product needs 64 bits
        { 2147483647, 2147483647, 2147483647, 2147483647 },
        { -2147483647, 3, 3, -2147483647 },
        { 1000000, 1000000, 1000000, 1000000 },
        { 46341, 46341, 1, -1 }, // 2147488281 overflows
        { 2147483647, 96, 72, -1 },
        { -2147483647, 96, 72, -1 },
        { INT32_MIN, 1, 1, -1 }, // -2147483648 counts as overflow
        { INT32_MIN, -1, 1, -1 },
        { INT32_MIN, 1, -1, -1 },
        { INT32_MIN, INT32_MIN, INT32_MIN, -1 },
        { INT32_MIN, 1, 2, -1073741824 },
        { 1, 1, 0, -1 },
        { 0, 0, 0, -1 },
    };
    // The product has to stay whole until the division: 2147483647 * 2 / 2 comes back into range,
    // but 46341 * 46341 / 1 does not and gives -1. That -1 is also a plain result, as 1 * -1 / 2
    // rounds to it, so a caller can't tell the two apart by the value.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.a) + " * " + std::to_string(row.b) + " / " + std::to_string(row.c));
        EXPECT_EQ(int32::mulDiv(row.a, row.b, row.c), row.result);
    }
}

TEST(Arithmetic, WrapsLikeA32BitMachine)
{
    EXPECT_EQ(int32::add(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(int32::sub(INT32_MIN, 1), INT32_MAX);
    // 2147483647 * 10 is 5 * 2^32 - 10, so the low 32 bits read as -10. INT32_MIN has no positive
    // counterpart in 32 bits, which is why negating it gives it back.
    EXPECT_EQ(int32::mul(2147483647, 10), -10);
    EXPECT_EQ(int32::mul(-2147483647, 10), 10);
    EXPECT_EQ(int32::mul(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(int32::neg(INT32_MIN), INT32_MIN);
}

// Font height is -MulDiv(points, resolution, 72): 0 stays the default height, a negative
// size asks for the whole cell, an overflowing size gives MulDiv's -1.
TEST(Arithmetic, FontHeightForTextSize)
{
    // The sign of the height is turned after mulDiv, so an overflow comes out as 1, not -1. At 72
    // dpi the size passes through unscaled: 2147483647 still fits, while $80000000 counts as
    // overflow even there.
    struct Row {
        int32_t dpi;
        std::string line;
        SurfaceCall call;
    } const rows[] = {
        { 96, "TS 12", fontSize(12, -16) },
        { 96, "TS 10", fontSize(10, -13) }, // 13.33
        { 96, "TS 0", fontSize(0, 0) },
        { 96, "TS -12", fontSize(-12, 16) },
        { 100, "TS 9", fontSize(9, -13) }, // 12.5 rounds away from zero
        { 100, "TS -9", fontSize(-9, 13) },
        { 600, "TS 10", fontSize(10, -83) }, // 83.33
        { 600, "TS 12", fontSize(12, -100) },
        { 96, "TS 2147483647", fontSize(2147483647, 1) },
        { 96, "TS -2147483647", fontSize(-2147483647, 1) },
        { 96, "TS $80000000", fontSize(INT32_MIN, 1) },
        { 72, "TS $80000000", fontSize(INT32_MIN, 1) },
        { 72, "TS 2147483647", fontSize(2147483647, -2147483647) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line + " at " + std::to_string(row.dpi));
        tdrawer drawer;
        setLines(drawer, { row.line });
        RecordingSurface surface = RecordingSurface::screen(row.dpi);
        drawer.Draw(surface);
        EXPECT_EQ(drawnAfterStart(surface), std::vector<SurfaceCall> { row.call });
    }
}

TEST(Arithmetic, MillimetresBeyondThe32BitRangeWrap)
{
    // The expected units are mm * 10 * dpi, wrapped to 32 bits, then divided by 254 with the
    // fraction dropped toward zero. For 357914 mm at 600 dpi that is -2147483296 / 254 =
    // -8454658.6, so -8454658; rounding down would give -8454659.
    struct Row {
        int32_t dpi, mm, units;
    } const rows[] = {
        { 600, 357913, 8454637 }, // the last value whose product fits
        { 600, 357914, -8454658 }, // 2147484000 wraps to -2147483296
        { 96, 2236962, 8454659 },
        { 96, 2236963, -8454656 },
        { 96, 2147483647, -3 }, // v * 10 wraps to -10
        { 600, 2147483647, -23 },
        { 96, -2147483647, 3 },
        { 96, INT32_MIN, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.mm) + " mm at " + std::to_string(row.dpi));
        tdrawer drawer;
        drawer.PixelsPerInchX = drawer.PixelsPerInchY = row.dpi;
        EXPECT_EQ(drawer.MmToPixelsX(row.mm), row.units);
        EXPECT_EQ(drawer.MmToPixelsY(row.mm), row.units);
    }
}

TEST(Arithmetic, CommandsAtTheEdgesOfTheRange)
{
    // Arguments at the limits are accepted and wrap later, in the conversion: 2147483647 mm
    // becomes -3 units, and an angle of 2147483647 becomes -10 in the tenths of a degree that
    // rotatedText takes. TB's count isn't scaled: a huge one takes the whole buffer, a negative
    // one takes an empty text.
    expectDrawnOnScreen({
        { "XP 2147483647", { "XP 2147483647" }, { moveTo(-3, 0) } },
        { "YP -2147483647", { "YP -2147483647" }, { moveTo(0, 3) } },
        { "LL $7FFFFFFF", { "LL $7FFFFFFF" }, { lineTo(-3, 0) } },
        { "LR $80000000", { "LR $80000000" }, { lineTo(0, 0) } },
        { "LM and XP at the limit", { "LM 2147483647", "XP 0" }, { moveTo(0, 0) } },
        { "TD -2147483647", { "TD -2147483647", "TT x" }, { rotatedText(0, 0, "x", 10), moveTo(0, 0) } },
        { "TD 2147483647", { "TD 2147483647", "TT x" }, { rotatedText(0, 0, "x", -10), moveTo(0, 0) } },
        { "TB 2147483647", { "BT ab", "TB 2147483647" }, { text(0, 0, "ab"), moveTo(20, 0), moveTo(0, 0) } },
        { "TB $80000000", { "BT ab", "TB $80000000" }, { text(0, 0, ""), moveTo(0, 0), moveTo(0, 0) } },
    });
}

// The pen may be pushed past the 32-bit range by relative steps, margins and scroll
// offsets; positions wrap instead of overflowing.
TEST(Arithmetic, PenPositionsWrap)
{
    tdrawer drawer;
    drawer.ScrollX = INT32_MIN;
    drawer.ScrollY = -2147483000;
    const RecordingSurface surface = passOnScreen(drawer, { "ML 1", "YP 1", "MD 1000", "TX abc" });
    // Origin: 0 - INT32_MIN wraps to INT32_MIN; 0 + 2147483000.
    EXPECT_EQ(surface.calls[2], moveTo(INT32_MIN, 2147483000));
    // ML adds 3 to the wrapped x. YP 1 gives 3 + 2147483000, and MD 1000 adds 3779 units, which
    // carries y past the limit to -2147480514. The three characters of the text then advance x by
    // 30.
    EXPECT_EQ(drawnAfterStart(surface),
        (std::vector<SurfaceCall> { moveTo(-2147483645, 2147483000), moveTo(-2147483645, 2147483003),
            moveTo(-2147483645, -2147480514), text(-2147483645, -2147480514, "abc"),
            moveTo(-2147483615, -2147480514) }));
    // The extent stays at the y that YP reached; the wrapped, negative y after MD must not replace
    // it.
    EXPECT_EQ(drawer.Extent, 2147483003);
}

TEST(Arithmetic, TextWidthPastTheRangeWraps)
{
    tdrawer drawer;
    RecordingSurface surface = RecordingSurface::screen();
    // Two characters are 20 units wide, so the end of the text lies at INT32_MAX + 15, which wraps
    // to INT32_MIN + 14. The pen must still return to the exact start.
    attach(drawer, surface, { INT32_MAX - 5, 0 });
    drawer.TextOutStay("ab");
    EXPECT_EQ(surface.calls,
        (std::vector<SurfaceCall> {
            text(INT32_MAX - 5, 0, "ab"), moveTo(INT32_MIN + 14, 0), moveTo(INT32_MAX - 5, 0) }));
    EXPECT_EQ(drawer.Extent, 0);
}
