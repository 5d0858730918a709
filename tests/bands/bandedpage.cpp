/*
 * Draws the same commands in two ways, straight on a whole image and through a record drawn in
 * bands, and tells the first difference. A setup made from input bytes fixes the paper,
 * resolution, bands and threads. Both ways run their passes through runPasses, which is given a
 * function for the pass and one for a new sheet, and both fill a Drawn. The comparison then takes
 * the pass texts, the number of sheets and the pixels, in that order.
 */
#include "bandedpage.h"

#include "errors.h"
#include "fastpathpage.h"
#include "pagebands.h"
#include "pagerecord.h"
#include "pagerecordsurface.h"
#include "printersheet.h"
#include "qpaintersurface.h"
#include "setupbytes.h"
#include "udrawer.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <vector>

namespace {

// 96 and 600 stand twice, so the index picks each of them for two remainders out of eight.
constexpr int kDpis[] = { 72, 96, 96, 150, 300, 600, 600, 1200 };

struct Drawn {
    std::vector<QImage> sheets;
    std::string passes; // each pass's error and the drawer's state after it
};

int dotsPerMeter(int dpi) { return qRound(dpi / 0.0254); }

// A screen's sheet is a printer's sheet without strips, its technology changed afterwards.
PrinterSheet sheetOf(const BandSetup& s)
{
    PrinterSheet sheet = printerSheet(s.dpi, s.paper, s.printer ? s.strips : QMargins());
    if (!s.printer)
        sheet.device.technology = DT_RASDISPLAY;
    return sheet;
}

// Both ways start from this image, so places that neither draws on compare equal.
QImage whiteSheet(const BandSetup& s)
{
    QImage image(s.paper, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter(s.dpi));
    image.setDotsPerMeterY(dotsPerMeter(s.dpi));
    image.fill(Qt::white);
    return image;
}

// Runs the passes as the renderer does: on a printer each pass after the first, and each
// FF, starts a sheet; on a screen the passes draw over one another.
void runPasses(const CommandList& lines, const BandSetup& s, Drawn& drawn,
    const std::function<void(tdrawer&, const std::function<void()>&)>& pass,
    const std::function<void()>& newSheet)
{
    // One drawer serves all the passes, so the state a pass leaves carries into the next, as it
    // must in both ways alike.
    tdrawer drawer;
    drawer.Lines = lines;
    drawer.ScrollX = s.scrollX;
    drawer.ScrollY = s.scrollY;
    std::ostringstream out;
    for (int i = 1; i <= s.passes; ++i) {
        if (s.printer && i > 1)
            newSheet();
        // An error ends only its own pass: its message joins the text to be compared, and the next
        // pass still runs.
        try {
            pass(drawer, s.printer ? newSheet : std::function<void()>());
        } catch (const Exception& e) {
            out << "error " << e.what() << '\n';
        }
        out << "extent " << drawer.Extent << '\n';
    }
    drawn.passes = out.str();
}

Drawn drawnWhole(const CommandList& lines, const BandSetup& s)
{
    Drawn drawn;
    const PrinterSheet sheet = sheetOf(s);
    QImage image = whiteSheet(s);
    QPainter painter(&image);
    prepareSheet(painter, sheet);
    const auto newSheet = [&] {
        // A deep copy, taken before the same image is cleared for the next sheet.
        drawn.sheets.push_back(image.copy());
        // With the transform and the clip off, the white reaches the whole image; prepareSheet
        // then sets the painter up again.
        painter.resetTransform();
        painter.setClipping(false);
        painter.fillRect(image.rect(), Qt::white);
        prepareSheet(painter, sheet);
    };
    runPasses(
        lines, s, drawn,
        [&](tdrawer& drawer, const std::function<void()>& onNewSheet) {
            QPainterSurface surface(painter, sheet.device, sheet.drawingArea(), Qt::white, onNewSheet,
                DrawingSettings::withFastPaths(s.fastPaths));
            surface.setStartFont(s.face, fontHeightForPoints(10, s.dpi));
            drawer.Draw(surface);
        },
        newSheet);
    painter.end();
    // No new sheet follows the last one, so it is kept here; a run without new sheets still gives
    // one.
    drawn.sheets.push_back(image);
    return drawn;
}

Drawn drawnInBands(const CommandList& lines, const BandSetup& s)
{
    Drawn drawn;
    const PrinterSheet sheet = sheetOf(s);
    const PageBands bands { s.paper, s.rows, dotsPerMeter(s.dpi) };
    PageRecord record(recordBands(sheet, bands));
    const auto drawSheet = [&] {
        QImage image = whiteSheet(s);
        // Each band comes back as a copy with pixels of its own, and its rows are then put into
        // the sheet's image.
        drawBands(
            record, sheet, bands, s.threads, [](const QImage& band) { return band.copy(); },
            [&](const QImage& band, int i) {
                // This relies on a band's rows being no longer in bytes than the sheet's, which
                // has 32-bit pixels; band i starts at row bands.top(i).
                for (int y = 0; y < band.height(); ++y)
                    std::memcpy(
                        image.scanLine(bands.top(i) + y), band.constScanLine(y), size_t(band.bytesPerLine()));
            },
            DrawingSettings::withFastPaths(s.fastPaths));
        drawn.sheets.push_back(image);
    };
    const auto newSheet = [&] {
        // The sheet is drawn from the record, so this must come before the clearing.
        drawSheet();
        record.clear();
    };
    runPasses(
        lines, s, drawn,
        [&](tdrawer& drawer, const std::function<void()>& onNewSheet) {
            PageRecordSurface surface(
                record, sheet.device, sheet.drawingArea(), bands.dotsPerMeter, onNewSheet);
            // The same face and height as in drawnWhole, or the two could not match.
            surface.setStartFont(s.face, fontHeightForPoints(10, s.dpi));
            drawer.Draw(surface);
        },
        newSheet);
    // The last sheet is still only recorded at this point.
    drawSheet();
    return drawn;
}

} // namespace

std::string BandSetup::describe() const
{
    std::ostringstream out;
    out << (printer ? "printer" : "screen") << " " << dpi << " dpi, paper " << paper.width() << "x"
        << paper.height() << ", strips " << strips.left() << "," << strips.top() << ", bands of " << rows
        << " rows on " << threads << " threads, " << face << ", " << passes << " passes, scroll " << scrollX
        << "," << scrollY << (fastPaths ? "" : ", no fast paths");
    return out.str();
}

BandSetup bandSetupOf(std::string_view input)
{
    const SetupBytes b(input);
    BandSetup s;
    s.printer = b.printer();
    s.passes = b.passes();
    s.face = b.face();
    // The high half of the byte picks the threads: 0x50 gives 1 + 5 % 3 = 3. The 1 keeps the
    // number from being 0.
    s.threads = 1 + (b[0] >> 4) % 3;
    s.dpi = kDpis[b[1] % std::size(kDpis)];
    // Adding 1 rules out bands without rows: a byte of 50 gives 1 + 2 = 3.
    s.rows = 1 + b[2] % 48;
    // The low half of the byte sets the width and the high half the height: 0x21 gives 40 + 16 =
    // 56 by 30 + 32 = 62.
    s.paper = QSize(40 + (b[3] & 15) * 16, 30 + (b[3] >> 4) * 16);
    // Opposite strips are equal: 0x21 gives 3 at the left and right, 6 at the top and bottom.
    if (s.printer)
        s.strips = QMargins((b[4] & 15) * 3, (b[4] >> 4) * 3, (b[4] & 15) * 3, (b[4] >> 4) * 3);
    s.scrollX = SetupBytes::scroll(b[5]);
    s.scrollY = SetupBytes::scroll(b[6]);
    s.fastPaths = (b[7] & 1) == 0;
    return s;
}

std::string bandFaults(const CommandList& lines, const BandSetup& setup)
{
    const Drawn whole = drawnWhole(lines, setup);
    const Drawn banded = drawnInBands(lines, setup);
    // Compared first, so an error raised in one way only is told by its message.
    if (whole.passes != banded.passes)
        return "the passes differ:\n" + whole.passes + "against\n" + banded.passes;
    // The loop below indexes both lists by the first one's size, so the sizes must agree.
    if (whole.sheets.size() != banded.sheets.size())
        return "the sheets differ in number";
    for (size_t i = 0; i < whole.sheets.size(); ++i) {
        if (const std::string d
            = sheetDifference(whole.sheets[i], banded.sheets[i], whole.sheets[i].rect(), 0);
            !d.empty())
            return "sheet " + std::to_string(i + 1) + ", " + d;
    }
    // An empty string means that the two ways agree.
    return {};
}
