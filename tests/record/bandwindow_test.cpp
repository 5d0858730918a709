// A band window opened on rows in any order: the open rows are white, hold what is drawn
// on them until the next open, and share no memory with the rest of the sheet, which can be
// written anywhere; and a window kept from band to band costs no page faults.

#include "bandwindow.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Rows of 333 pixels: a band's rows start and end anywhere on the memory's pages.
const QSize kSheet(333, 200);
constexpr int kBandRows = 7;

QRgb* row(QImage& sheet, int y) { return reinterpret_cast<QRgb*>(sheet.scanLine(y)); }

bool rowsAre(QImage& sheet, int top, int height, QRgb colour)
{
    for (int y = top; y < top + height; ++y) {
        const QRgb* p = row(sheet, y);
        if (!std::all_of(p, p + sheet.width(), [&](QRgb c) { return c == colour; }))
            return false;
    }
    return true;
}

long minorFaultsOfThisThread()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

} // namespace

TEST(BandWindow, OpensRowsInAnyOrder)
{
    BandWindow window(kSheet, 23622, kBandRows);
    // In order, the same rows again, a step back onto shared pages, jumps both ways, the
    // last rows (fewer than a band), starts that are no band's, the first rows.
    const std::vector<std::pair<int, int>> opens = { { 0, 7 }, { 7, 7 }, { 7, 7 }, { 14, 7 }, { 13, 7 },
        { 196, 7 }, { 98, 7 }, { 3, 7 }, { 5, 7 }, { 193, 7 }, { 190, 7 }, { 100, 2 }, { 0, 7 } };
    QRgb mark = 0xff000001;
    for (const auto& [top, height] : opens) {
        SCOPED_TRACE(top);
        QImage& sheet = window.open(top, height);
        const int rows = std::min(height, kSheet.height() - top);
        ASSERT_EQ(sheet.size(), kSheet);
        EXPECT_TRUE(rowsAre(sheet, top, rows, 0xffffffff)); // nothing of the bands before
        for (int y = top; y < top + rows; ++y)
            std::fill(row(sheet, y), row(sheet, y) + kSheet.width(), mark);
        // The rest of the sheet takes writes anywhere, and none reaches the open rows.
        for (int y = 0; y < kSheet.height(); ++y)
            if (y < top || y >= top + rows)
                std::fill(row(sheet, y), row(sheet, y) + kSheet.width(), ~mark);
        EXPECT_TRUE(rowsAre(sheet, top, rows, mark));
        const QImage band = window.band();
        ASSERT_EQ(band.size(), QSize(kSheet.width(), rows));
        EXPECT_EQ(band.constScanLine(0), sheet.constScanLine(top));
        ++mark;
    }
}

// The band's memory is there from the start and serves whichever rows are opened: drawing
// sheet after sheet in a kept window faults no page in.
TEST(BandWindow, AKeptWindowFaultsNoPageIn)
{
    const QSize page(2480, 700); // a page's width at 300 dpi
    const int rows = 53;
    BandWindow window(page, 11811, rows);
    const auto drawSheet = [&] {
        for (int top = 0; top < page.height(); top += rows) {
            QImage& sheet = window.open(top, rows);
            for (int y = top; y < std::min(top + rows, page.height()); ++y)
                std::fill(row(sheet, y), row(sheet, y) + page.width(), 0xff808080);
        }
    };
    drawSheet();
    const long before = minorFaultsOfThisThread();
    for (int sheet = 0; sheet < 5; ++sheet)
        drawSheet();
    // A band is 129 pages: faulting its memory in again at each open would be thousands.
    EXPECT_LT(minorFaultsOfThisThread() - before, 20);
}
