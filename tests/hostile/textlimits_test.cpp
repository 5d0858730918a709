// The longest texts a line can carry: a TT of 250 characters at any angle and size, and
// a BT of 1000 characters handed out one TB at a time.

#include "hostiletest.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The characters 'a' to 'z' over and over, so that a piece shows where it came from.
std::string alphabetRun(size_t length)
{
    std::string s;
    for (size_t i = 0; i < length; ++i)
        s += static_cast<char>('a' + i % 26);
    return s;
}

} // namespace

TEST(TextLimits, RotatedTextOf250CharactersAtAnyAngleAndSize)
{
    const char* const angles[] = {"0", "45", "90", "-90", "359", "360", "3600000", "2147483647", "$80000000"};
    const char* const sizes[] = {"1", "12", "500", "2147483647", "-2147483647", "0"};
    const std::string text = alphabetRun(300);
    for (const char* angle : angles) {
        for (const char* size : sizes) {
            SCOPED_TRACE(std::string("TD ") + angle + ", TS " + size);
            tdrawer drawer;
            setLines(drawer, {"XP 10", "YP 20", std::string("TS ") + size, std::string("TD ") + angle, "TT " + text});
            RecordingSurface screen = RecordingSurface::screen();
            ASSERT_EQ(passFailure(drawer, screen), "");
            const auto written = std::find_if(screen.calls.begin(), screen.calls.end(), [](const SurfaceCall& c) {
                return c.kind == SurfaceCall::Kind::RotatedText;
            });
            ASSERT_NE(written, screen.calls.end());
            EXPECT_EQ(written->text, text.substr(0, 250));
            EXPECT_EQ(screen.penPosition(), (DevicePoint{written->a, written->b}));
        }
    }
}

TEST(TextLimits, BufferOf1000CharactersTakenOneByOne)
{
    const std::string text = alphabetRun(1200);
    std::vector<std::string> lines{"XP 10", "YP 20", "BT " + text};
    lines.insert(lines.end(), 1001, "TB 1");
    tdrawer drawer;
    setLines(drawer, lines);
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
    EXPECT_EQ(pieces, 1001u);  // the last TB finds the buffer empty and writes nothing
    EXPECT_EQ(written, text.substr(0, 1000));
    EXPECT_TRUE(drawer.TextBuffer.empty());
}
