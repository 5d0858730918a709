// Text output: the pending text buffer handed out by TB, and rotated text for TT.
// Recorded text is 10 units a character wide.

#include "drawertest.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextBuffer, TakesTheFirstCharactersOrAll)
{
    // The count is held between 0 and the length of the buffer: negative counts take nothing,
    // larger ones take all, and the extreme values must not overflow on the way.
    struct Row {
        std::string buffer;
        int32_t count;
        std::string written;
        std::string left;
    } const rows[] = {
        { "ABCDEF", 2, "AB", "CDEF" },
        { "ABCDEF", 1, "A", "BCDEF" },
        { "ABCDEF", 5, "ABCDE", "F" },
        { "ABCDEF", 0, "", "ABCDEF" },
        { "ABCDEF", -3, "", "ABCDEF" },
        { "ABCDEF", INT32_MIN, "", "ABCDEF" },
        { "ABCDEF", 6, "ABCDEF", "" },
        { "ABCDEF", 7, "ABCDEF", "" },
        { "ABCDEF", 100, "ABCDEF", "" },
        { "ABCDEF", INT32_MAX, "ABCDEF", "" },
        { "", 0, "", "" },
        { "", 5, "", "" },
        { "", -1, "", "" },
        { "", INT32_MIN, "", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("'" + row.buffer + "' " + std::to_string(row.count));
        tdrawer drawer;
        RecordingSurface surface = RecordingSurface::screen();
        attach(drawer, surface, { 200, 100 });
        drawer.TextBuffer = row.buffer;
        drawer.TextFromBuffer(row.count);
        const int32_t width = static_cast<int32_t>(row.written.size()) * RecordingSurface::kCharWidth;
        // The pen goes to the end of the text and back to its start: "AB" at 200 gives moves to
        // 220 and 200. With nothing to write, an empty text and both moves are still recorded.
        EXPECT_EQ(surface.calls,
            (std::vector<SurfaceCall> {
                text(200, 100, row.written), moveTo(200 + width, 100), moveTo(200, 100) }));
        EXPECT_EQ(drawer.TextBuffer, row.left);
        // Extent is the position where the text ends, not its width.
        EXPECT_EQ(drawer.Extent, 200 + width);
    }
}

TEST(TextBuffer, SetReplacesNeverAppends)
{
    EXPECT_EQ(drawOnScreen({ "BT first", "BT second", "TB 100" }),
        (std::vector<SurfaceCall> { text(0, 0, "second"), moveTo(60, 0), moveTo(0, 0) }));
    // The rest "CDEF" is lost when the next BT sets the buffer, so the last TB writes "xyz" alone.
    EXPECT_EQ(drawOnScreen({ "BT ABCDEF", "TB 2", "BT xyz", "TB 100" }),
        (std::vector<SurfaceCall> {
            text(0, 0, "AB"), moveTo(20, 0), moveTo(0, 0), text(0, 0, "xyz"), moveTo(30, 0), moveTo(0, 0) }));
}

TEST(TextBuffer, PiecesFollowOneAnother)
{
    tdrawer drawer;
    const RecordingSurface surface
        = passOnScreen(drawer, { "BT Hello, world", "TB 5", "ML 10", "TB 2", "ML 10", "TB 99" });
    // TB returns the pen to where the text began, so ML 10 steps on from there: 0, 37, 74, at 96
    // dots per inch. The pieces overlap for that reason: "Hello" reaches to 50 while ", " starts
    // at 37. TB 99 takes the five characters left and ends at 74 + 50 = 124.
    EXPECT_EQ(drawnAfterStart(surface),
        (std::vector<SurfaceCall> { text(0, 0, "Hello"), moveTo(50, 0), moveTo(0, 0), moveTo(37, 0),
            text(37, 0, ", "), moveTo(57, 0), moveTo(37, 0), moveTo(74, 0), text(74, 0, "world"),
            moveTo(124, 0), moveTo(74, 0) }));
    EXPECT_EQ(drawer.TextBuffer, "");
}

TEST(RotatedText, EscapementIsTenTimesTheAngle)
{
    // The angle is not brought into one turn: 721 gives 7210. Large products keep their low 32
    // bits: 2147483650 less 4294967296 is -2147483646, and INT32_MIN times ten is a multiple of
    // 2^32, so 0. Signed overflow is undefined in C++, so such a product can't be formed in plain
    // int32_t.
    struct Row {
        int32_t angle;
        int32_t escapement;
    } const rows[] = {
        { 0, 0 },
        { 90, 900 },
        { -90, -900 },
        { 45, 450 },
        { 180, 1800 },
        { 360, 3600 },
        { 721, 7210 },
        { 214748364, 2147483640 },
        { 214748365, -2147483646 }, // wraps as 32-bit arithmetic does
        { 2147483647, -10 },
        { -2147483647, 10 },
        { INT32_MIN, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.angle);
        tdrawer drawer;
        RecordingSurface surface = RecordingSurface::screen();
        attach(drawer, surface, { 120, 80 });
        drawer.TextAngle = row.angle;
        drawer.TextOutRotated("up");
        // The move goes to the point where the pen already was.
        EXPECT_EQ(surface.calls,
            (std::vector<SurfaceCall> { rotatedText(120, 80, "up", row.escapement), moveTo(120, 80) }));
        // Rotated text leaves Extent alone, unlike the level text above.
        EXPECT_EQ(drawer.Extent, 0);
    }
}

TEST(RotatedText, AngleComesFromTheLastTd)
{
    // The angle is kept from line to line until another TD replaces it; $5A is 90, hence 900. The
    // TX after a TT starts at the same point as the rotated text, and a TT without text still
    // makes its call.
    expectDrawnOnScreen({
        { "before any TD: horizontal", { "TT a" }, { rotatedText(0, 0, "a", 0), moveTo(0, 0) } },
        { "the last TD counts", { "TD 90", "TD -45", "TT a" },
            { rotatedText(0, 0, "a", -450), moveTo(0, 0) } },
        { "TD in hexadecimal", { "TD $5A", "TT a" }, { rotatedText(0, 0, "a", 900), moveTo(0, 0) } },
        { "TT does not move the pen", { "TD 90", "TT abc", "TX d" },
            { rotatedText(0, 0, "abc", 900), moveTo(0, 0), text(0, 0, "d"), moveTo(10, 0) } },
        { "TT empty", { "TD 30", "TT" }, { rotatedText(0, 0, "", 300), moveTo(0, 0) } },
    });
}

TEST(TextOut, StayReturnsToThePen)
{
    tdrawer drawer;
    RecordingSurface surface = RecordingSurface::screen();
    attach(drawer, surface, { 100, 20 });
    drawer.TextOutStay("fifty");
    // Five characters are 50 units wide, so the pen visits 150 and comes back to 100, while Extent
    // keeps the 150.
    EXPECT_EQ(surface.calls,
        (std::vector<SurfaceCall> { text(100, 20, "fifty"), moveTo(150, 20), moveTo(100, 20) }));
    EXPECT_EQ(surface.penPosition(), (DevicePoint { 100, 20 }));
    EXPECT_EQ(drawer.Extent, 150);
}
