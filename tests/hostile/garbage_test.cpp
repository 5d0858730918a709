// Files that are not command files and numbers out of all reason: the file always reads
// as some list, and a pass either goes through or stops at a malformed number, on a
// screen and on a printer alike.

#include "hostilecases.h"
#include "hostiletest.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The largest coordinate, X or Y alike, that the pen was moved or drawn to, and at least 0:
// what Extent holds after the passes that made the calls.
int32_t farthestPen(const RecordingSurface& surface)
{
    int32_t farthest = 0;
    for (const SurfaceCall& call : surface.calls) {
        if (call.kind == SurfaceCall::Kind::MoveTo || call.kind == SurfaceCall::Kind::LineTo)
            farthest = std::max({ farthest, call.a, call.b });
    }
    return farthest;
}

} // namespace

TEST(Garbage, EveryFileReadsAsSomeList)
{
    ScratchDir dir;
    for (const GarbageFile& file : garbageFiles()) {
        SCOPED_TRACE(file.name);
        tdrawer drawer(dir.write("garbage", file.bytes));
        for (size_t i = 0; i < drawer.Lines.size(); ++i) {
            const std::string_view entry = drawer.Lines[i];
            EXPECT_GE(entry.size(), 2u);
            EXPECT_LE(entry.size(), 1024u);
            EXPECT_EQ(entry.find_first_of(std::string_view("\r\0\x1A", 3)), std::string_view::npos);
        }
        RecordingSurface screen = RecordingSurface::screen();
        const std::string screenFailure = passFailure(drawer, screen);
        RecordingSurface printer = RecordingSurface::printer(600, 100, 100);
        EXPECT_EQ(passFailure(drawer, printer), screenFailure);
        EXPECT_EQ(drawer.Extent, std::max(farthestPen(screen), farthestPen(printer)));
    }
}

TEST(Garbage, AbsurdNumbersDrawOrStopWithAMessage)
{
    for (const CommandCase& row : absurdNumberCases()) {
        SCOPED_TRACE(row.name);
        tdrawer drawer;
        setLines(drawer, row.lines);
        RecordingSurface screen = RecordingSurface::screen();
        EXPECT_EQ(passFailure(drawer, screen), row.boxText);
        RecordingSurface printer = RecordingSurface::printer(600, 100, 100);
        EXPECT_EQ(passFailure(drawer, printer), row.boxText);
        EXPECT_EQ(drawer.Extent, std::max(farthestPen(screen), farthestPen(printer)));
    }
}
