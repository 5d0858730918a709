/*
 * Runs a pass on a fixture made for that call, then takes the font and the image, which show the
 * state the pass left.
 */
#include "qtpass.h"

#include "hostiletest.h"
#include "surfacefixture.h"

QtPassResult drawOnImage(tdrawer& drawer, QSize size)
{
    SurfaceFixture fixture(size);
    QtPassResult result;
    result.boxText = passFailure(drawer, fixture.surface());
    result.font = fixture.surface().font();
    result.image = fixture.image();
    return result;
}

QtPassResult drawOnImage(const std::vector<std::string>& lines, QSize size)
{
    tdrawer drawer;
    setLines(drawer, lines);
    return drawOnImage(drawer, size);
}
