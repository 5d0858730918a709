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

} // namespace

GlyphCells& GlyphCells::forThisThread()
{
    thread_local GlyphCells cache;
    return cache;
}

void GlyphCells::clear()
{
    m_cells.clear();
    m_bytes = 0;
    ++m_generation;
}

const QImage* GlyphCells::find(const QRawFont& font, int64_t face, quint32 index, const Style& style)
{
    const Key key { face, index, style.cell.width(), style.cell.height(), style.ascent,
        style.background.rgba(), int(style.format), int(style.hints.toInt()) };
    if (const auto it = m_cells.find(key); it != m_cells.end())
        return it->second.get();
    std::optional<QImage> made = drawCell(font, index, style);
    const qsizetype size = kEntryBytes + (made ? made->sizeInBytes() : 0);
    if (m_bytes + size > m_budget)
        clear();
    m_bytes += size;
    auto cell = made ? std::make_unique<const QImage>(std::move(*made)) : nullptr;
    return m_cells.emplace(key, std::move(cell)).first->second.get();
}
