/*
 * Checks drawing by comparing recorded surface calls instead of pixels. drawOnScreen gives a new
 * drawer its lines, runs one pass through passOnScreen and drops the four opening calls;
 * expectDrawnOnScreen repeats that for each table row. attach goes round the pass, so that single
 * pen operations can be called directly.
 */
#include "drawertest.h"

void setLines(tdrawer& drawer, const std::vector<std::string>& lines)
{
    drawer.Lines.clear();
    for (const std::string& line : lines)
        drawer.Lines.append(line);
}

std::vector<std::string> entries(const CommandList& lines)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.size(); ++i)
        out.emplace_back(lines[i]);
    return out;
}

std::vector<SurfaceCall> passStart(DevicePoint origin, DeviceRect clip)
{
    return { brush(clWhite), fill(clip), moveTo(origin.x, origin.y), penWidth(2) };
}

std::vector<SurfaceCall> drawnAfterStart(const RecordingSurface& surface)
{
    // Must equal the number of calls passStart lists. A surface with fewer calls is returned
    // whole, which keeps the iterator in range and lets the comparison show what was recorded.
    constexpr size_t kStart = 4;
    if (surface.calls.size() < kStart)
        return surface.calls;
    return { surface.calls.begin() + kStart, surface.calls.end() };
}

RecordingSurface passOnScreen(tdrawer& drawer, const std::vector<std::string>& lines)
{
    setLines(drawer, lines);
    RecordingSurface surface = RecordingSurface::screen();
    drawer.Draw(surface);
    return surface;
}

std::vector<SurfaceCall> drawOnScreen(const std::vector<std::string>& lines)
{
    tdrawer drawer;
    return drawnAfterStart(passOnScreen(drawer, lines));
}

void expectDrawnOnScreen(const std::vector<ScreenPassRow>& rows)
{
    for (const ScreenPassRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(drawOnScreen(row.lines), row.drawn);
    }
}

void attach(tdrawer& drawer, RecordingSurface& surface, DevicePoint pen)
{
    drawer.attachCanvas(surface);
    // Emptied after attaching, so that a test sees just its own queries; calls is emptied last
    // because moveTo records one.
    surface.queries.clear();
    surface.moveTo(pen);
    surface.calls.clear();
}
