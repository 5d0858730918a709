#include "glyphcelldrawer.h"

#include "glyphdrawing.h"
#include "glyphimages.h"
#include "rasterpixels.h"
#include "scaledpixels.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

GlyphCellDrawer::GlyphCellDrawer(
    QPainter& painter, TextFace& face, GlyphCells& cache, GlyphImages& images, QRect clip)
    : m_painter(painter)
    , m_textFace(face)
    , m_cache(cache)
    , m_images(images)
    , m_clip(clip)
{
}

void GlyphCellDrawer::setBackground(QColor background)
{
    m_background = background;
    forget();
}

void GlyphCellDrawer::setPage(RasterPixels* page)
{
    m_page = page;
    forget();
}

void GlyphCellDrawer::setScaledPage(ScaledPixels* page)
{
    m_scaledPage = page;
    forget();
}

// Copies the glyphs' cells, background and all, straight into the page's pixels; false,
// drawing nothing, unless every glyph has a cell (see GlyphCells) and the text lies on
// whole pixels. Only glyphs that Qt copies from its glyph cache have cells: those come out
// the same at every whole-pixel position, as the cells need.
bool GlyphCellDrawer::draw(QPointF origin, std::string_view bytes)
{
    if (!m_cellsUsable || m_painter.backgroundMode() != Qt::OpaqueMode || origin != origin.toPoint())
        return false;
    for (const char c : bytes) {
        if (glyphCellOf(static_cast<unsigned char>(c)) == nullptr)
            return false;
    }
    // A cell is used as soon as it is found: finding another may empty the cache.
    QPoint at = origin.toPoint();
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        m_page->copy(*glyphCellOf(b), at, m_clip);
        at.rx() += m_textFace.knownGlyph(b).drawAdvance;
    }
    return true;
}

// The byte's glyph cell in the font and background in use; null when it has none.
const QImage* GlyphCellDrawer::glyphCellOf(unsigned char b)
{
    GlyphCells& cells = m_cache;
    catchUp();
    if (!m_cellsKnown[b]) {
        const Glyph& glyph = m_textFace.glyphOf(b);
        GlyphFont& face = faceOf(glyph);
        const GlyphCells::Style style { QSize(glyph.drawAdvance, m_textFace.cellHeight()),
            m_textFace.ascent(), m_background, m_page->format(), m_painter.renderHints() };
        const QImage* cell = cells.find(face.drawn, face.imageFace, glyph.index, style);
        catchUp();
        m_cells[b] = cell;
        m_cellsKnown[b] = true;
    }
    return m_cells[b];
}

// Under a scale, copies the glyphs' cells taken at the scale (see GlyphCells) straight into
// the page's pixels; false, drawing nothing, unless every glyph has a cell. Qt fills the
// text's cell as a rectangle of whole pixels and then draws each glyph at its place on the
// device; that rectangle is cut into one cell a glyph (see findScaledGlyphCells), and each
// cell is drawn with its glyph at the fraction of a pixel that the glyph's place falls at.
// Where each glyph's ink stays within its own cell, the cells side by side are exactly Qt's
// drawing.
bool GlyphCellDrawer::drawScaled(QPointF origin, std::string_view bytes)
{
    if (!m_scaledCellsUsable || m_painter.backgroundMode() != Qt::OpaqueMode
        || m_painter.deviceTransform() != m_scaledPage->toDevice())
        return false;
    const QRect fill = m_scaledPage->filledPixels(QRectF(origin, QSizeF(m_textFace.textCell(bytes))));
    if (fill.isEmpty())
        return false;
    // Finding a cell may empty the cache, and with it the cells found before: then once more.
    GlyphCells& cells = m_cache;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const unsigned generation = cells.generation();
        if (!findScaledGlyphCells(origin, bytes, fill))
            return false;
        if (cells.generation() == generation) {
            for (const auto& [cell, at] : m_textCells)
                m_scaledPage->copy(*cell, at);
            return true;
        }
    }
    return false;
}

// The cells of the text's glyphs and where each goes on the device, in m_textCells, the
// text's cell filling `fill`; false where a glyph has none. The cells are cut at the pixel
// each glyph's left edge rounds to, or the nearest pixel between the ink of the glyphs on
// either side; where their ink shares a column there is no cut.
bool GlyphCellDrawer::findScaledGlyphCells(QPointF origin, std::string_view bytes, const QRect& fill)
{
    // Places farther out than this are not taken to fixed point here.
    constexpr double kFarthest = 1 << 24;
    const QTransform& toDevice = m_scaledPage->toDevice();
    const double baseline = origin.y() + m_textFace.ascent();
    m_textGlyphs.clear();
    int x = 0;
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        // The glyph's place as Qt takes it: mapped to the device, then to 26.6 fixed point
        // by truncation.
        const QPointF at = toDevice.map(QPointF(origin.x() + x, baseline));
        if (!(std::abs(at.x()) < kFarthest && std::abs(at.y()) < kFarthest))
            return false;
        const int fixedX = int(at.x() * 64);
        const int fixedY = int(at.y() * 64);
        const QPoint pixel(fixedX >> 6, fixedY >> 6);
        const QPoint fraction(fixedX & 63, fixedY & 63);
        m_textGlyphs.push_back(
            { b, pixel, fraction, scaledInkOf(b, fraction).translated(pixel), qRound(at.x()) });
        x += m_textFace.knownGlyph(b).drawAdvance;
    }
    m_textCells.clear();
    int left = fill.left();
    for (size_t i = 0; i < m_textGlyphs.size(); ++i) {
        const PlacedGlyph& glyph = m_textGlyphs[i];
        int right = fill.left() + fill.width();
        if (i + 1 < m_textGlyphs.size()) {
            const PlacedGlyph& next = m_textGlyphs[i + 1];
            const int after
                = glyph.ink.isEmpty() ? left : std::max(left, glyph.ink.left() + glyph.ink.width());
            const int before = next.ink.isEmpty() ? std::max(after, next.edge) : next.ink.left();
            if (after > before)
                return false;
            right = std::clamp(next.edge, after, before);
        }
        if (right < left)
            return false;
        const QRect cell(left - glyph.pixel.x(), fill.top() - glyph.pixel.y(), right - left, fill.height());
        const QImage* image = scaledGlyphCellOf(glyph.byte, glyph.fraction, cell);
        if (image == nullptr)
            return false;
        m_textCells.emplace_back(image, QPoint(left, fill.top()));
        left = right;
    }
    return true;
}

// The slot of a key in the tables of the cells and inks found.
size_t GlyphCellDrawer::slotOf(uint64_t key)
{
    return size_t((key * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits));
}

// What the byte's glyph is drawn with under the scale in use, its glyph's place lying
// `fraction` 64ths into its pixel, over the pixels of `cell` relative to that pixel.
GlyphCells::ScaledStyle GlyphCellDrawer::scaledStyle(QPoint fraction, const QRect& cell) const
{
    return { m_scaledPage->toDevice().m11(), fraction, cell, m_background, m_scaledPage->format(),
        m_painter.renderHints() };
}

// The pixels the byte's glyph inks under the scale in use, relative to the pixel its place
// lies in, that place lying `fraction` 64ths into the pixel (see GlyphCells::inkOf).
QRect GlyphCellDrawer::scaledInkOf(unsigned char b, QPoint fraction)
{
    const uint32_t key = uint32_t(b) | uint32_t(fraction.x()) << 8 | uint32_t(fraction.y()) << 14;
    GlyphCells& cells = m_cache;
    catchUp();
    InkSlot& slot = m_scaledInks[slotOf(key)];
    if (slot.stamp == m_slotStamp && slot.key == key)
        return slot.ink;
    const Glyph& glyph = m_textFace.glyphOf(b);
    GlyphFont& face = faceOf(glyph);
    const QRect ink = cells.inkOf(face.drawn, face.imageFace, glyph.index, scaledStyle(fraction, QRect()));
    catchUp();
    slot = { key, m_slotStamp, ink };
    return ink;
}

// The byte's glyph cell under the scale in use, for a glyph whose place lies `fraction`
// 64ths into its pixel, over the pixels of `cell` relative to that pixel; null when it has
// none, or the cell is too far from its pixel or too large to be looked up here.
const QImage* GlyphCellDrawer::scaledGlyphCellOf(unsigned char b, QPoint fraction, const QRect& cell)
{
    if (cell.left() < -128 || cell.left() > 127 || cell.top() < -2048 || cell.top() > 2047
        || cell.width() > 4095 || cell.height() > 4095)
        return nullptr;
    const uint64_t key = uint64_t(b) | uint64_t(fraction.x()) << 8 | uint64_t(fraction.y()) << 14
        | uint64_t(cell.left() + 128) << 20 | uint64_t(cell.top() + 2048) << 28 | uint64_t(cell.width()) << 40
        | uint64_t(cell.height()) << 52;
    GlyphCells& cells = m_cache;
    catchUp();
    CellSlot& slot = m_scaledCells[slotOf(key)];
    if (slot.stamp == m_slotStamp && slot.key == key)
        return slot.cell;
    const Glyph& glyph = m_textFace.glyphOf(b);
    GlyphFont& face = faceOf(glyph);
    const QImage* image
        = cells.findScaled(face.drawn, face.imageFace, glyph.index, scaledStyle(fraction, cell));
    catchUp();
    slot = { key, m_slotStamp, image };
    return image;
}

// The face of a glyph, with its id among the glyph images.
TextFace::GlyphFont& GlyphCellDrawer::faceOf(const Glyph& glyph)
{
    GlyphFont& face = m_textFace.glyphFont(glyph.font);
    if (face.imageFace < 0)
        face.imageFace = m_images.faceId(face.drawn);
    return face;
}

// Where the cache was emptied to make room since the cells were found, they are gone.
void GlyphCellDrawer::catchUp()
{
    if (m_cache.generation() != m_cellsGeneration)
        forget();
}

// The cells change with the font and the background, and hold only while the page's pixels
// are at hand, the background is opaque and Qt copies the glyphs from its glyph cache.
void GlyphCellDrawer::forget()
{
    const bool cellsDrawable = m_background.alpha() == 255
        && glyphDrawing(m_textFace.font().pixelSize(), m_painter) == GlyphDrawing::Cached;
    m_cellsUsable = m_page != nullptr && cellsDrawable;
    m_scaledCellsUsable = m_scaledPage != nullptr && cellsDrawable;
    ++m_slotStamp;
    m_cellsKnown.reset();
    m_cellsGeneration = m_cache.generation();
}
