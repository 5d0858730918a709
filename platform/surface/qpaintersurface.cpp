#include "qpaintersurface.h"

#include "brushcolor.h"
#include "clipbox.h"
#include "deviceclip.h"
#include "picturetext.h"
#include "strokereach.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>

static_assert(kMaxPenWidth == kMaxCellHeight, "no pen is wider than the largest character cell");

namespace {

const QColor kBlack(Qt::black);

} // namespace

QPainterSurface::QPainterSurface(QPainter& painter, const SurfaceDevice& device, QRect clip,
    QColor brushColor, std::function<void()> newSheet, const DrawingSettings& settings)
    : QPainterSurface(painter, PainterFacts::of(painter), GlyphCaches::ofThisThread(), device, clip,
        brushColor, std::move(newSheet), settings)
{
}

QPainterSurface::QPainterSurface(QPainter& painter, const PainterFacts& facts, const GlyphCaches& caches,
    const SurfaceDevice& device, QRect clip, QColor brushColor, std::function<void()> newSheet,
    const DrawingSettings& settings)
    : m_painter(painter)
    , m_facts(facts)
    , m_device(device)
    , m_clip(clip)
    , m_settings(settings)
    , m_brushColor(brushColor)
    , m_newSheet(std::move(newSheet))
    , m_textFace(device.fontDpi)
    , m_raster(pagePixels())
    , m_axisFills(fillsAxisLines())
    , m_recordsPicture(recordsPicture(painter))
    , m_scaled(scaledPagePixels())
    , m_text(painter, m_textFace, caches, clip, settings)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_blackPixel = pixelOf(kBlack);
    m_brushPixel = pixelOf(m_brushColor);
    m_painter.setBackgroundMode(Qt::OpaqueMode); // the brush is solid
    m_painter.setBackground(m_brushColor);
    m_text.setBackground(m_brushColor);
    m_text.setPainterFacts(m_facts);
    m_text.setPage(page());
    m_text.setScaledPage(scaledPage());
    applyPen();
    setStartFont(m_painter.font().family(), 0);
}

QPainterSurface::~QPainterSurface() = default;

void QPainterSurface::setStartFont(const QString& face, int32_t height)
{
    m_textFace.setStartFont(face, height, *m_painter.device());
    fontChanged();
}

int32_t QPainterSurface::setFontSize(int32_t points)
{
    const int32_t height = m_textFace.setFontSize(points, *m_painter.device());
    fontChanged();
    return height;
}

void QPainterSurface::fontChanged()
{
    m_painter.setFont(m_textFace.font());
    m_text.fontChanged();
}

// Whether a line along an axis may be filled as the rectangle of its pixels: Qt's stroke and
// its fill of that rectangle cover the same pixels only where the painter's units are the
// device's pixels, moved by whole pixels if at all. Scaled (a device pixel ratio) or moved
// by a fraction of a pixel, the two round apart.
bool QPainterSurface::fillsAxisLines() const
{
    return m_settings.axisLinesFilled && m_facts.movesByWholePixels();
}

// The page's pixels, where the settings let the surface write them directly and it may.
std::optional<RasterPixels> QPainterSurface::pagePixels() const
{
    if (!m_settings.directPixels)
        return std::nullopt;
    return RasterPixels::forPainter(m_facts, m_clip);
}

// The page's pixels under a painter that scales it, where the settings let the surface
// write them directly and it may.
std::optional<ScaledPixels> QPainterSurface::scaledPagePixels() const
{
    if (!m_settings.directPixels)
        return std::nullopt;
    return ScaledPixels::forPainter(m_facts, m_clip);
}

int32_t QPainterSurface::textOut(DevicePoint at, std::string_view text)
{
    const int width = m_textFace.textWidth(text);
    if (!text.empty())
        m_text.draw(at, text, 0);
    return width;
}

void QPainterSurface::textOutRotated(DevicePoint at, std::string_view text, int32_t escapement)
{
    if (!text.empty())
        m_text.draw(at, text, escapement % 3600);
}

int32_t QPainterSurface::deviceCaps(DeviceCap cap) const { return m_device.capValue(cap); }

DevicePoint QPainterSurface::penPosition() const { return m_pen; }

void QPainterSurface::moveTo(DevicePoint p) { m_pen = p; }

// A flat-capped stroke from a to b covers the pixels whose centres lie between the caps:
// from a up to b's pixel, b's own pixel not included, when it runs toward larger
// coordinates. A line running toward smaller ones is moved by one unit along those axes
// so that, again, a's pixel is drawn and b's is not.
//
// Every line of the command language runs along an axis: it is filled as the rectangle of
// exactly those pixels, which costs a fraction of stroking it. Another line is stroked,
// cut to the clip box widened by more than the pen's width, so the part that shows is
// drawn exactly as the whole line would be. Where the painter scales the page, a line
// along an axis is written on the pixels Qt's stroke of that same line gives under the
// scale (see ScaledPixels).
void QPainterSurface::lineTo(DevicePoint p)
{
    const DevicePoint from = m_pen;
    m_pen = p;
    if (m_axisFills && (from.x == p.x || from.y == p.y)) {
        const QRect pixels = axisLinePixels(from, p);
        if (pixels.isEmpty())
            return;
        if (m_recordsPicture)
            recordLine(pixels, from.y == p.y);
        else
            fill(pixels, kBlack, m_blackPixel);
        return;
    }
    const QPointF shift(p.x < from.x ? 1 : 0, p.y < from.y ? 1 : 0);
    QLineF line(QPointF(from.x, from.y) + shift, QPointF(p.x, p.y) + shift);
    if (!withinLineReach(from) || !withinLineReach(p)) {
        const double reach = double(strokeMargin(m_penWidth));
        const QRectF box = QRectF(m_clip).adjusted(-reach, -reach, reach, reach);
        const std::optional<QLineF> visible = clipLine(line, box);
        if (!visible)
            return;
        line = *visible;
    }
    // Under a scale, a line along an axis is written where Qt would stroke it.
    if (m_scaled && m_blackPixel && m_settings.axisLinesFilled && (from.x == p.x || from.y == p.y)
        && line.p1() != line.p2() && m_scaled->strokeAxisLine(line, m_penWidth, *m_blackPixel))
        return;
    if (m_hairlinePen)
        applyPen();
    m_painter.drawLine(line);
}

// A picture may be shown smaller than the device it was recorded for, as a preview shows a
// printer's sheets on the screen: the fill of a line's pixels then shrinks below a pixel of
// the screen and covers a pixel's centre only by chance, so the line comes and goes with
// the zoom. (A pen that a scale makes thinner than a pixel is drawn one pixel wide, but
// faded by as much: no better.) So the fill is recorded with a hairline along its middle,
// one pixel of whatever it is shown on at full ink: shown smaller, the line is at least
// that pixel wide; shown at the device's size or larger, the hairline lies within the
// fill's pixels. The painter keeps the fill's brush between lines, so that each line
// records no more than the two pens and the two shapes.
void QPainterSurface::recordLine(const QRect& pixels, bool horizontal)
{
    static const QBrush black(Qt::black);
    static const QPen hairline = [] {
        QPen pen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setCosmetic(true);
        return pen;
    }();
    m_painter.setBrush(black);
    m_painter.setPen(Qt::NoPen);
    m_painter.drawRect(pixels);
    m_painter.setPen(hairline);
    m_hairlinePen = true;
    const QRectF r(pixels);
    if (horizontal)
        m_painter.drawLine(QLineF(r.left(), r.center().y(), r.right(), r.center().y()));
    else
        m_painter.drawLine(QLineF(r.center().x(), r.top(), r.center().x(), r.bottom()));
}

// The pixels the stroke of an axis-parallel line from a to b covers, within the clip box.
// Along the line: from a's pixel to b's, b's not included. Across it: the pen's width,
// centred on the line with the odd pixel after it; a pen of one unit or less covers the
// line's own row or column. A line of no length covers nothing.
QRect QPainterSurface::axisLinePixels(DevicePoint a, DevicePoint b) const
{
    const int64_t width = std::max(1, m_penWidth);
    const int64_t before = width / 2;
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
    if (a.x == b.x && a.y == b.y) {
        return {};
    } else if (a.y == b.y) {
        left = a.x < b.x ? int64_t { a.x } : int64_t { b.x } + 1;
        right = a.x < b.x ? int64_t { b.x } : int64_t { a.x } + 1;
        top = a.y - before;
        bottom = top + width;
    } else {
        top = a.y < b.y ? int64_t { a.y } : int64_t { b.y } + 1;
        bottom = a.y < b.y ? int64_t { b.y } : int64_t { a.y } + 1;
        left = a.x - before;
        right = left + width;
    }
    return withinClip(m_clip, left, top, right, bottom);
}

// Whether a point lies so near the clip box that a line to it needs no cutting.
bool QPainterSurface::withinLineReach(DevicePoint p) const
{
    const int64_t reach = uncutLineReach(m_penWidth);
    return p.x >= int64_t { m_clip.x() } - reach && p.x <= int64_t { m_clip.x() } + m_clip.width() + reach
        && p.y >= int64_t { m_clip.y() } - reach && p.y <= int64_t { m_clip.y() } + m_clip.height() + reach;
}

void QPainterSurface::setPenWidth(int32_t width)
{
    m_penWidth = strokedPenWidth(width);
    applyPen();
}

void QPainterSurface::applyPen()
{
    m_hairlinePen = false;
    m_painter.setPen(QPen(Qt::black, m_penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

void QPainterSurface::setBrushColor(Rgb color)
{
    m_brushColor = brushColor(color);
    m_painter.setBackground(m_brushColor);
    m_brushPixel = pixelOf(m_brushColor);
    m_text.setBackground(m_brushColor);
}

DeviceRect QPainterSurface::clipBox() const
{
    return { m_clip.x(), m_clip.y(), m_clip.x() + m_clip.width(), m_clip.y() + m_clip.height() };
}

void QPainterSurface::fillRect(const DeviceRect& r)
{
    const QRect inside = withinClip(m_clip, r.left, r.top, r.right, r.bottom);
    if (!inside.isEmpty())
        fill(inside, m_brushColor, m_brushPixel);
}

// The pixel of a colour on the page, where the page's pixels may be written directly, scaled
// or not, and the colour is opaque.
std::optional<uint32_t> QPainterSurface::pixelOf(const QColor& color)
{
    if (!m_raster && !m_scaled)
        return std::nullopt;
    auto it = m_pixels.find(color.rgba());
    if (it == m_pixels.end())
        it = m_pixels.emplace(color.rgba(), m_raster ? m_raster->pixelOf(color) : m_scaled->pixelOf(color))
                 .first;
    return it->second;
}

// Fills a rectangle within the clip box with `color`, whose pixel on the page is `pixel`:
// straight into the page's pixels where there is one, scaled or not, else through the
// painter.
void QPainterSurface::fill(const QRect& r, const QColor& color, std::optional<uint32_t> pixel)
{
    if (pixel && m_raster)
        m_raster->fill(r, *pixel);
    else if (pixel)
        m_scaled->fill(r, *pixel);
    else
        m_painter.fillRect(r, color);
}

// A printer may start the new page with a fresh painter state; the surface's settings
// carry over to the new sheet.
void QPainterSurface::newSheet()
{
    if (m_newSheet)
        m_newSheet();
    m_facts = PainterFacts::of(m_painter);
    m_raster = pagePixels();
    m_axisFills = fillsAxisLines();
    m_scaled = scaledPagePixels();
    m_pixels.clear();
    m_blackPixel = pixelOf(kBlack);
    m_brushPixel = pixelOf(m_brushColor);
    m_text.setPainterFacts(m_facts);
    m_text.setPage(page());
    m_text.setScaledPage(scaledPage());
    m_painter.setBackgroundMode(Qt::OpaqueMode);
    m_painter.setBackground(m_brushColor);
    applyPen();
    m_painter.setFont(m_textFace.font());
}
