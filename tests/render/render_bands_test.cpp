// The PNG page drawn in bands against the page painted whole on one image, as it was before
// bands: the same pixels, the same format, every sheet, at every resolution; the same trace.

#include "renderprocess.h"
#include "renderrun.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

struct BandPage {
    const char* name;
    QStringList lines;
};

const BandPage kPages[] = {
    { "label",
        { "LM 10", "TM 10", "XP 0", "YP 0", "LL 90", "LD 40", "LR 90", "LU 40", "TS 16", "XP 5", "YP 3",
            "TX Tessaglyph", "XP 0", "YP 13", "LL 90", "TS 10", "XP 5", "YP 18",
            "TX Distances in whole millimetres,", "TD 90", "XP 84", "YP 37", "TT upwards" } },
    { "sheets",
        { "TS 24", "XP 10", "YP 250", "TX First sheet_", "LL 150", "FF", "TS 48", "XP 0", "YP 0", "TX Second",
            "YP 280", "LL 190", "FF", "TD 450", "XP 100", "YP 150", "TT turned", "FF" } },
    // Each sheet drawn and written while the next is recorded, on threads kept for the run.
    { "many sheets",
        { "TS 30", "XP 20", "YP 20", "TX One", "FF", "XP 0", "YP 0", "LL 210", "LD 297", "FF", "TS 8", "XP 5",
            "YP 290", "TX Low", "FF", "FF", "TD 900", "XP 50", "YP 200", "TT Four", "FF", "TS 60", "XP 0",
            "YP 100", "TX Last" } },
    { "rules",
        { "XP 0", "YP 0", "LL 210", "LD 297", "XP 5", "YP 1", "LL 200", "MD 1", "LL 200", "TS 6",
            "TX A small label under the rules", "BT buffered text", "TB 8" } },
};

struct PageSetting {
    int dpi;
    SurfaceKind kind;
    int32_t strip;
    int32_t passes;
};

const PageSetting kSetups[] = {
    { 96, SurfaceKind::Screen, 0, 1 },
    { 96, SurfaceKind::Printer, 0, 1 },
    { 300, SurfaceKind::Screen, 0, 2 },
    { 300, SurfaceKind::Printer, 37, 2 },
    { 600, SurfaceKind::Printer, 100, 1 },
    { 600, SurfaceKind::Screen, 0, 1 },
};

struct Rendered {
    int status = 0;
    std::string trace;
    std::string errors;
};

Rendered render(const QString& file, const QString& output, const PageSetting& s, bool wholePage)
{
    RenderOptions o;
    o.file = file.toStdString();
    o.files = { o.file };
    o.output = output.toStdString();
    o.format = OutputFormat::Png;
    o.kind = s.kind;
    o.dpi = s.dpi;
    o.offsetX = o.offsetY = s.strip;
    o.passes = s.passes;
    o.trace = true;
    o.wholePage = wholePage;
    std::ostringstream trace;
    std::ostringstream errors;
    const int status = runRender(o, trace, errors);
    return { status, trace.str(), errors.str() };
}

// The largest difference of a channel between two images; -1 when their sizes or formats differ.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format() || a.isNull())
        return -1;
    const qsizetype rowBytes = qsizetype(a.width()) * a.depth() / 8; // the rest of a line is padding
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (qsizetype x = 0; x < rowBytes; ++x)
            most = std::max(most, std::abs(int(p[x]) - int(q[x])));
    }
    return most;
}

void expectSamePages(RenderFixture& f, const BandPage& page, const PageSetting& s)
{
    const QString file = f.commandFile("page.txt", page.lines);
    const Rendered whole = render(file, f.path("whole-%d.png"), s, true);
    const Rendered banded = render(file, f.path("banded-%d.png"), s, false);
    EXPECT_EQ(banded.status, whole.status);
    EXPECT_EQ(banded.trace, whole.trace);
    EXPECT_EQ(banded.errors, whole.errors);
    for (int sheet = 1;; ++sheet) {
        SCOPED_TRACE(sheet);
        const QImage expected(f.path(QString("whole-%1.png").arg(sheet)));
        const QImage actual(f.path(QString("banded-%1.png").arg(sheet)));
        EXPECT_EQ(actual.isNull(), expected.isNull());
        if (expected.isNull())
            break;
        const int difference = largestDifference(actual, expected);
        EXPECT_GE(difference, 0);
        EXPECT_EQ(difference, 0);
        EXPECT_EQ(actual.dotsPerMeterX(), expected.dotsPerMeterX());
    }
}

} // namespace

TEST(RenderBands, BandedPagesAreTheWholePages)
{
    QImageReader::setAllocationLimit(1024); // megabytes: a 1200 dpi page is 560 as 32-bit pixels
    for (const BandPage& page : kPages) {
        for (const PageSetting& s : kSetups) {
            SCOPED_TRACE(testing::Message() << page.name << " at " << s.dpi << " dpi, "
                                            << (s.kind == SurfaceKind::Printer ? "printer" : "screen")
                                            << ", strip " << s.strip << ", passes " << s.passes);
            RenderFixture f;
            expectSamePages(f, page, s);
        }
    }
}

// A page at 1200 dpi, where the bands are narrowest against the glyphs.
TEST(RenderBands, BandedPageAt1200Dpi)
{
    QImageReader::setAllocationLimit(1024);
    RenderFixture f;
    expectSamePages(f, kPages[0], { 1200, SurfaceKind::Printer, 0, 1 });
}
