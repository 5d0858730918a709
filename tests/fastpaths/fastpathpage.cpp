/*
 * Draws a command list onto in-memory images under a chosen set-up and compares the drawings. The
 * bytes of an input become a PageSetup, and drawPage plays the list through a painter surface
 * wrapped in a tracer, giving back the sheets, the trace and two flags. fastPathFaults does this
 * three times under one set-up, and the flags of the last drawing help choose the tolerance for
 * its glyph images. A comparison goes from the cheapest check to the dearest: traces, number of
 * sheets, then pixels inside the clip box.
 */
#include "fastpathpage.h"

#include "errors.h"
#include "glyphimages.h"
#include "qpaintersurface.h"
#include "tracesurface.h"
#include "udrawer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Entries that appear twice are weights: 96 dpi is two of the ten choices, a ratio of 1 two of the
// five.
constexpr int kDpis[] = { 72, 96, 96, 120, 144, 150, 200, 300, 600, 1200 };
constexpr qreal kRatios[] = { 1.0, 1.0, 1.25, 1.5, 2.0 };
constexpr QImage::Format kFormats[]
    = { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8 };
// The view's zoom steps, true size the most often.
constexpr double kZooms[]
    = { 1.0, 1.0, 1.0, 1.0, 0.25, 0.33, 0.5, 0.67, 0.75, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0 };
// setupOf picks with a mask of three bits, so this table must keep eight entries.
const QColor kBrushes[] = { Qt::white, QColor(192, 192, 192), QColor(255, 255, 200), QColor(200, 220, 255),
    QColor(60, 60, 60), Qt::white, Qt::white, Qt::white };

// Whether the trace shows text turned by an angle other than a whole turn.
bool hasTurnedText(const std::string& trace)
{
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string verb;
        long x = 0;
        long y = 0;
        long tenths = 0;
        // Angles are in tenths of a degree, so 450 counts as turned and 7200, two whole turns,
        // does not.
        if (words >> verb && verb == "rtext" && words >> x >> y >> tenths && tenths % 3600 != 0)
            return true;
    }
    return false;
}

// The device pixels that lie wholly inside the clip box.
QRect deviceClip(const PageSetup& s, const QImage& image)
{
    const QRectF zoomed(QPointF(s.clip.topLeft()) * s.zoom, QSizeF(s.clip.size()) * s.zoom);
    const QRectF box = zoomed.translated(s.moved);
    const QRectF scaled(box.topLeft() * s.ratio, box.size() * s.ratio);
    // Near edges round up and far edges down, which drops pixels the clip box covers only in part.
    // A box 144 wide moved by 0.5 at ratio 1 spans 0.5 to 144.5 and gives pixels 1 to 143.
    const int left = int(std::ceil(scaled.left()));
    const int top = int(std::ceil(scaled.top()));
    const int right = int(std::floor(scaled.right()));
    const int bottom = int(std::floor(scaled.bottom()));
    if (left >= right || top >= bottom)
        return {};
    return QRect(left, top, right - left, bottom - top) & image.rect();
}

std::string pixelText(const QImage& image, int x, int y)
{
    std::ostringstream out;
    out << "#" << std::hex << image.pixel(x, y);
    return out.str();
}

int largestChannelDifference(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b)) });
}

} // namespace

// The first pixel within the clip box where the sheets differ beyond `levels`.
std::string sheetDifference(const QImage& expected, const QImage& actual, const QRect& clip, int levels)
{
    const int bytes = expected.depth() / 8;
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        const uchar* a = expected.constScanLine(y) + clip.left() * bytes;
        const uchar* b = actual.constScanLine(y) + clip.left() * bytes;
        // Equal rows are passed over by their bytes; only a row that differs is searched pixel by
        // pixel.
        if (std::equal(a, a + clip.width() * bytes, b))
            continue;
        for (int x = clip.left(); x <= clip.right(); ++x) {
            const QRgb p = expected.pixel(x, y);
            const QRgb q = actual.pixel(x, y);
            // With no tolerance the raw bytes decide, since pixel() reports RGB32 as opaque
            // whatever its unused byte holds.
            const bool same = levels == 0 ? std::equal(a + (x - clip.left()) * bytes,
                                  a + (x - clip.left() + 1) * bytes, b + (x - clip.left()) * bytes)
                                          : largestChannelDifference(p, q) <= levels;
            if (!same) {
                std::ostringstream out;
                out << "pixel (" << x << ", " << y << "): " << pixelText(expected, x, y) << " against "
                    << pixelText(actual, x, y);
                return out.str();
            }
        }
    }
    return {};
}

std::string PageSetup::describe() const
{
    std::ostringstream out;
    out << (printer ? "printer" : "screen") << " " << dpi << " dpi, strips " << strips.x() << ","
        << strips.y() << ", ratio " << ratio << ", format " << int(format) << ", moved " << moved.x() << ","
        << moved.y() << ", zoom " << zoom << ", clip " << clip.x() << "," << clip.y() << " " << clip.width()
        << "x" << clip.height() << (painterClipped ? " (painter clipped)" : "") << ", brush "
        << brush.name().toStdString() << ", " << face << ", " << passes << " passes, scroll " << scrollX
        << "," << scrollY;
    return out.str();
}

PageSetup setupOf(std::string_view input)
{
    const SetupBytes b(input);
    PageSetup s;
    s.printer = b.printer();
    s.passes = b.passes();
    s.face = b.face();
    // Byte 0 serves several choices: 50 gives a screen, 2 passes, the first face, a clipped
    // painter and the second format.
    s.painterClipped = (b[0] >> 4) & 1;
    s.format = kFormats[(b[0] >> 5) % 3];
    s.dpi = kDpis[b[1] % std::size(kDpis)];
    s.ratio = kRatios[b[2] % std::size(kRatios)];
    const QPoint whole(b[3] & 15, b[3] >> 4);
    // Byte 2 also chose the ratio. With byte 3 at 0x52 the origin stays at 0,0, moves to 2,5 or
    // moves to 2.5,5.5.
    switch ((b[2] >> 3) % 3) {
    case 0:
        break;
    case 1:
        s.moved = whole;
        break;
    default:
        s.moved = QPointF(whole) + QPointF(0.5, 0.5);
        break;
    }
    s.clip = QRect(QPoint(0, 0), s.size);
    // Byte 4 at 35 gives a box at 5,6 of 133 by 90. The extreme values still leave 67 by 25 of the
    // default size, so the box is not empty.
    if (b[4] & 1)
        s.clip = QRect(((b[4] >> 1) & 7) * 5, (b[4] >> 4) * 3, s.size.width() - ((b[4] >> 1) & 7) * 11,
            s.size.height() - (b[4] >> 4) * 5);
    s.brush = kBrushes[b[5] & 7];
    if (s.printer)
        s.strips = QPoint((b[5] >> 3) * 8, (b[5] >> 3) * 5);
    if (!s.printer) {
        // This has to follow the choice of the clip box, which zoomTo converts from logical pixels
        // to page units.
        zoomTo(s, kZooms[(b[5] >> 3) % std::size(kZooms)]);
    }
    s.scrollX = SetupBytes::scroll(b[6]);
    s.scrollY = SetupBytes::scroll(b[7]);
    return s;
}

void zoomTo(PageSetup& s, double zoom)
{
    const QRect area = s.clip;
    s.zoom = zoom;
    // QRect's right and bottom are inclusive, hence the 1 added before dividing and taken off
    // after. At zoom 8, pixels 5 to 137 become units 0 to 17. A second call would divide the box
    // again.
    s.clip = QRect(QPoint(int(std::floor(area.left() / zoom)), int(std::floor(area.top() / zoom))),
        QPoint(
            int(std::ceil((area.right() + 1) / zoom)) - 1, int(std::ceil((area.bottom() + 1) / zoom)) - 1));
}

DrawnPage drawPage(const CommandList& lines, const PageSetup& s, FastPaths paths)
{
    DrawingSettings settings = DrawingSettings::withFastPaths(paths != FastPaths::None);
    settings.glyphImages = paths == FastPaths::All;
    DrawnPage page;
    // The counter belongs to the thread and runs on between pages, so only its change during this
    // drawing tells whether a glyph was cut.
    const qsizetype cutBefore = GlyphImages::forThisThread().cutGlyphs();
    QImage image((QSizeF(s.size) * s.ratio).toSize(), s.format);
    image.setDevicePixelRatio(s.ratio);
    image.fill(Qt::white);
    std::ostringstream trace;
    {
        QPainter painter(&image);
        // Moving before scaling keeps the move in logical pixels: at zoom 8 and a move of 3.5,
        // page x 1 lands at 11.5. deviceClip uses the same order.
        painter.translate(s.moved);
        if (s.zoom != 1.0)
            painter.scale(s.zoom, s.zoom);
        if (s.painterClipped)
            painter.setClipRect(s.clip);
        SurfaceDevice device;
        device.dpiX = device.dpiY = device.fontDpi = s.dpi;
        if (s.printer) {
            device.offsetX = s.strips.x();
            device.offsetY = s.strips.y();
            device.technology = DT_RASPRINTER;
        }
        // One drawer serves all the passes, while the surface and its tracer are made anew for
        // each; the trace stream collects them all.
        tdrawer drawer;
        drawer.Lines = lines;
        drawer.ScrollX = s.scrollX;
        drawer.ScrollY = s.scrollY;
        // The next sheet starts white. The painter stays on the image, so its pixels are set
        // as they are: filling a grey image by colour would take a painter of its own.
        const auto newSheet = [&] {
            // copy() is deep, so the kept sheet does not change with the fill and the drawing that
            // follow.
            page.sheets.push_back(image.copy());
            image.fill(image.depth() == 8 ? 0xFFu : 0xFFFFFFFFu);
        };
        for (int pass = 1; pass <= s.passes; ++pass) {
            // A printer's later passes start on a fresh sheet; a screen's draw over what the pass
            // before left.
            if (s.printer && pass > 1)
                newSheet();
            QPainterSurface surface(painter, device, s.clip, s.brush,
                s.printer ? std::function<void()>(newSheet) : std::function<void()>(), settings);
            surface.setStartFont(s.face, fontHeightForPoints(8, s.dpi));
            TraceSurface traced(surface, trace);
            try {
                drawer.Draw(traced);
            } catch (const EConvertError& e) {
                // The error becomes part of the trace, so drawings must fail alike to match, and
                // the remaining passes still run.
                trace << "error " << e.what() << '\n';
            }
        }
    }
    // The painter has ended with its block, so the last sheet is complete; there is at least one
    // even for an empty list.
    page.sheets.push_back(image);
    page.trace = trace.str();
    page.turned = hasTurnedText(page.trace);
    page.cut = GlyphImages::forThisThread().cutGlyphs() != cutBefore;
    return page;
}

std::string differenceOf(
    const DrawnPage& expected, const DrawnPage& actual, const PageSetup& setup, int levels)
{
    if (expected.trace != actual.trace)
        return "the traces differ";
    // Equal counts let the loop below index both lists with one number.
    if (expected.sheets.size() != actual.sheets.size())
        return "the sheets differ in number";
    for (size_t i = 0; i < expected.sheets.size(); ++i) {
        const QRect clip = deviceClip(setup, expected.sheets[i]);
        if (clip.isEmpty())
            continue;
        const std::string difference = sheetDifference(expected.sheets[i], actual.sheets[i], clip, levels);
        if (!difference.empty())
            return "sheet " + std::to_string(i + 1) + ", " + difference;
    }
    return {};
}

std::string fastPathFaults(const CommandList& lines, const PageSetup& setup)
{
    const DrawnPage qt = drawPage(lines, setup, FastPaths::None);
    const DrawnPage exact = drawPage(lines, setup, FastPaths::AllButGlyphImages);
    // This runs first because the exact drawing, once shown equal to Qt's within the clip box,
    // stands in for it below.
    if (const std::string d = differenceOf(qt, exact, setup, 0); !d.empty())
        return "direct writes and glyph cells against Qt: " + d;
    const DrawnPage all = drawPage(lines, setup, FastPaths::All);
    // The widest allowance wins: a page with both a cut glyph and turned text gets kCutLevels.
    const int levels = all.cut            ? kCutLevels
        : all.turned || setup.zoom != 1.0 ? kTurnedLevels
                                          : kUnturnedLevels;
    if (const std::string d = differenceOf(exact, all, setup, levels); !d.empty())
        return "glyph images against Qt: " + d;
    return {};
}
