#include "recordingsurface.h"
#include "udrawer.h"

#include <gtest/gtest.h>

TEST(Pass, EmptyListClearsAndPlacesThePen)
{
    tdrawer drawer;
    RecordingSurface surface = RecordingSurface::screen();
    drawer.Draw(surface);
    const std::vector<SurfaceCall> expected{brush(clWhite), fill({0, 0, 793, 1123}), moveTo(0, 0), penWidth(2)};
    EXPECT_EQ(surface.calls, expected);
}
