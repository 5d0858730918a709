#include "glyphcells.h"

#include <QGlyphRun>

#include <optional>

namespace {

// A cell larger than this is not kept: Qt fills a glyph that size as a path anyway.
constexpr qsizetype kLargestCell = kGlyphCellBudget / 64;

// What an entry costs beside its pixels: the map's node and bucket, the image's header, and
// the allocator's overhead on each.
constexpr qsizetype kEntryBytes = 320;

void drawGlyph(
    QImage& image, const QRawFont& font, quint32 index, QPointF origin, QPainter::RenderHints hints)
{
    QPainter painter(&image);
    painter.setRenderHints(hints);
    painter.setPen(Qt::black);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({ index });
    run.setPositions({ QPointF(0, 0) });
    painter.drawGlyphRun(origin, run);
}

// Whether the glyph leaves every pixel outside its cell untouched: drawn on a transparent
// image around the cell, wherever Qt covers a pixel at all it is no longer transparent.
bool inkStaysInCell(const QRawFont& font, quint32 index, const GlyphCells::Style& style)
{
    const QRect cell(QPoint(0, 0), style.cell);
    const QRect around = font.boundingRect(index)
                             .translated(0, style.ascent)
                             .toAlignedRect()
                             .united(cell)
                             .adjusted(-2, -2, 2, 2);
    QImage image(around.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    drawGlyph(image, font, index, QPointF(-around.left(), style.ascent - around.top()), style.hints);
    const QRect inside = cell.translated(-around.topLeft());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 0 && !inside.contains(x, y))
                return false;
        }
    }
    return true;
}

std::optional<QImage> drawCell(const QRawFont& font, quint32 index, const GlyphCells::Style& style)
{
    if (qsizetype(style.cell.width()) * style.cell.height() * 4 > kLargestCell
        || !inkStaysInCell(font, index, style))
        return std::nullopt;
    if (style.cell.isEmpty())
        return QImage();
    QImage cell(style.cell, style.format);
    cell.fill(style.background);
    drawGlyph(cell, font, index, QPointF(0, style.ascent), style.hints);
    // An image keeps the paint engine it was drawn with, a few kilobytes, until it goes; the
    // copy kept has none.
    return cell.copy();
}

// Draws glyph `index` under a painter scaled by `scale` with the glyph's place on the device
// at `at` plus `fraction` 64ths of a pixel; every coordinate is exact in a double, so Qt
// takes the place to 26.6 fixed point as at any other place of that fraction.
void drawScaledGlyph(QImage& image, const QRawFont& font, quint32 index, QPoint at, QPoint fraction,
    double scale, QPainter::RenderHints hints)
{
    QPainter painter(&image);
    painter.setRenderHints(hints);
    painter.setPen(Qt::black);
    painter.setWorldTransform(
        QTransform(scale, 0, 0, scale, at.x() + fraction.x() / 64.0, at.y() + fraction.y() / 64.0));
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({ index });
    run.setPositions({ QPointF(0, 0) });
    painter.drawGlyphRun(QPointF(0, 0), run);
}

// The pixels around the scaled glyph's bounds, relative to the pixel its place lies in.
QRect scaledGlyphReach(const QRawFont& font, quint32 index, double scale)
{
    const QRectF bounds = font.boundingRect(index);
    return QRectF(bounds.topLeft() * scale, bounds.size() * scale).toAlignedRect().adjusted(-3, -3, 3, 3);
}

// Where the scaled glyph inks: drawn on a transparent image around its bounds, the pixels
// Qt covers at all are no longer transparent.
QRect scaledInk(const QRawFont& font, quint32 index, const GlyphCells::ScaledStyle& style)
{
    const QRect around = scaledGlyphReach(font, index, style.scale);
    QImage image(around.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    drawScaledGlyph(image, font, index, -around.topLeft(), style.fraction, style.scale, style.hints);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(around.topLeft());
}

// Whether the scaled glyph leaves every pixel outside its cell untouched: drawn around the
// cell on a transparent image, wherever Qt covers a pixel at all it is no longer
// transparent; and drawn on the cell's background in the page's format, Qt changes no pixel
// outside the cell.
bool scaledInkStaysInCell(const QRawFont& font, quint32 index, const GlyphCells::ScaledStyle& style)
{
    const QRect around = scaledGlyphReach(font, index, style.scale).united(style.cell);
    const QRect inside = style.cell.translated(-around.topLeft());
    QImage image(around.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    drawScaledGlyph(image, font, index, -around.topLeft(), style.fraction, style.scale, style.hints);
    QImage page(around.size(), style.format);
    page.fill(style.background);
    const QImage blank = page.copy();
    drawScaledGlyph(page, font, index, -around.topLeft(), style.fraction, style.scale, style.hints);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!inside.contains(x, y) && (qAlpha(row[x]) != 0 || page.pixel(x, y) != blank.pixel(x, y)))
                return false;
        }
    }
    return true;
}

std::optional<QImage> drawScaledCell(
    const QRawFont& font, quint32 index, const GlyphCells::ScaledStyle& style)
{
    if (qsizetype(style.cell.width()) * style.cell.height() * 4 > kLargestCell
        || !scaledInkStaysInCell(font, index, style))
        return std::nullopt;
    if (style.cell.isEmpty())
        return QImage();
    QImage cell(style.cell.size(), style.format);
    cell.fill(style.background);
    drawScaledGlyph(cell, font, index, -style.cell.topLeft(), style.fraction, style.scale, style.hints);
    return cell.copy();
}

} // namespace

GlyphCells& GlyphCells::forThisThread()
{
    thread_local GlyphCells cache;
    return cache;
}

void GlyphCells::clear()
{
    m_cells.clear();
    m_scaledCells.clear();
    m_inks.clear();
    m_bytes = 0;
    ++m_generation;
}

const QImage* GlyphCells::find(const QRawFont& font, int64_t face, quint32 index, const Style& style)
{
    const Key key { face, index, style.cell.width(), style.cell.height(), style.ascent,
        style.background.rgba(), int(style.format), int(style.hints.toInt()) };
    if (const auto it = m_cells.find(key); it != m_cells.end())
        return it->second.get();
    return keep(drawCell(font, index, style), m_cells, key);
}

const QImage* GlyphCells::findScaled(
    const QRawFont& font, int64_t face, quint32 index, const ScaledStyle& style)
{
    const ScaledKey key { face, index, style.scale, style.fraction.x(), style.fraction.y(), style.cell.left(),
        style.cell.top(), style.cell.width(), style.cell.height(), style.background.rgba(), int(style.format),
        int(style.hints.toInt()) };
    if (const auto it = m_scaledCells.find(key); it != m_scaledCells.end())
        return it->second.get();
    return keep(drawScaledCell(font, index, style), m_scaledCells, key);
}

QRect GlyphCells::inkOf(const QRawFont& font, int64_t face, quint32 index, const ScaledStyle& style)
{
    const InkKey key { face, index, style.scale, style.fraction.x(), style.fraction.y(),
        int(style.hints.toInt()) };
    if (const auto it = m_inks.find(key); it != m_inks.end())
        return it->second;
    const QRect ink = scaledInk(font, index, style);
    if (m_bytes + kEntryBytes > m_budget)
        clear();
    m_bytes += kEntryBytes;
    return m_inks.emplace(key, ink).first->second;
}

// Keeps a cell just drawn (none: ink past the cell) under `key` in `cells`, emptying the
// cache first where it would outgrow its budget.
template <typename Cells, typename CellKey>
const QImage* GlyphCells::keep(std::optional<QImage> made, Cells& cells, const CellKey& key)
{
    const qsizetype size = kEntryBytes + (made ? made->sizeInBytes() : 0);
    if (m_bytes + size > m_budget)
        clear();
    m_bytes += size;
    auto cell = made ? std::make_unique<const QImage>(std::move(*made)) : nullptr;
    return cells.emplace(key, std::move(cell)).first->second.get();
}
