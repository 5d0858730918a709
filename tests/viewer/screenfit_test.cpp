// A window's frame kept on the screen's available area.
#include "screenfit.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenFit, AFrameIsShrunkAndMovedOnlyWhereItLeavesTheArea)
{
    const QRect area(0, 0, 640, 500); // 1280 x 1000 at a scale of 2
    struct Row {
        const char* name;
        QRect frame;
        QRect fitted;
    };
    const Row rows[] = {
        { "within: kept", { 100, 50, 300, 200 }, { 100, 50, 300, 200 } },
        { "the whole area: kept", { 0, 0, 640, 500 }, { 0, 0, 640, 500 } },
        { "wider, centred off the left edge", { -5, 41, 650, 418 }, { 0, 41, 640, 418 } },
        { "taller and wider", { -30, -150, 700, 800 }, { 0, 0, 640, 500 } },
        { "past the right edge: moved back", { 500, 10, 300, 200 }, { 340, 10, 300, 200 } },
        { "past the bottom edge: moved up", { 10, 400, 300, 200 }, { 10, 300, 300, 200 } },
        { "above the top edge: moved down", { 10, -20, 300, 200 }, { 10, 0, 300, 200 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fittedOn(row.frame, area), row.fitted);
    }
    // An area that does not start at the origin: a panel on the left of a second screen.
    EXPECT_EQ(fittedOn({ 1200, 0, 800, 600 }, { 1320, 30, 1180, 970 }), QRect(1320, 30, 800, 600));
    // No area known: the frame as it is.
    EXPECT_EQ(fittedOn({ -10, -10, 50, 50 }, QRect()), QRect(-10, -10, 50, 50));
}

} // namespace
