// The longest texts a line can carry: a TT of 250 characters at any angle and size, and
// a BT of 1000 characters handed out one TB at a time.

#include "hostilecases.h"
#include "hostiletest.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(TextLimits, RotatedTextOf250CharactersAtAnyAngleAndSize)
{
    for (const CommandCase& row : rotatedTextCases()) {
        SCOPED_TRACE(row.name);
        tdrawer drawer;
        setLines(drawer, row.lines);
        RecordingSurface screen = RecordingSurface::screen();
        ASSERT_EQ(passFailure(drawer, screen), "");
        const auto written = std::find_if(screen.calls.begin(), screen.calls.end(),
            [](const SurfaceCall& c) { return c.kind == SurfaceCall::Kind::RotatedText; });
        ASSERT_NE(written, screen.calls.end());
        EXPECT_EQ(written->text, alphabetRun(250));
        EXPECT_EQ(screen.penPosition(), (DevicePoint { written->a, written->b }));
    }
}

TEST(TextLimits, BufferOf1000CharactersTakenOneByOne)
{
    tdrawer drawer;
    setLines(drawer, bufferDrainLines());
    RecordingSurface screen = RecordingSurface::screen();
    ASSERT_EQ(passFailure(drawer, screen), "");

    std::string written;
    size_t pieces = 0;
    for (const SurfaceCall& call : screen.calls) {
        if (call.kind != SurfaceCall::Kind::Text)
            continue;
        ++pieces;
        EXPECT_LE(call.text.size(), 1u);
        written += call.text;
    }
    EXPECT_EQ(pieces, 1001u); // the last TB finds the buffer empty and writes nothing
    EXPECT_EQ(written, alphabetRun(1000));
    EXPECT_TRUE(drawer.TextBuffer.empty());
}
