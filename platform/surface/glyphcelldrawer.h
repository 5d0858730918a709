#pragma once
// Text drawn from glyph cells (GlyphCells): each glyph's cell, background and all, copied
// straight into the page's pixels, at whole pixels (RasterPixels) or under a scale
// (ScaledPixels). One of the ways a TextPainter draws; it keeps the cells found so far for
// the font, background and page in use.

#include "glyphcells.h"
#include "textface.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class GlyphImages;
class QPainter;
class RasterPixels;
class ScaledPixels;

class GlyphCellDrawer {
public:
    // Draws on `painter` in `face` within `clip`, with cells from `cache` (and the face ids
    // of `images`). All must outlive the drawer.
    GlyphCellDrawer(QPainter& painter, TextFace& face, GlyphCells& cache, GlyphImages& images, QRect clip);

    // The colour of the cells' background.
    void setBackground(QColor background);
    // The page's pixels, at whole pixels or under a scale; null where cells may not be
    // copied into them. They must stay valid until the next call.
    void setPage(RasterPixels* page);
    void setScaledPage(ScaledPixels* page);
    // After the face's font or the painter's transform changed: the cells found are gone.
    void forget();

    // Draws `bytes` with the top-left corner of its cell at `origin` from their cells at
    // whole pixels, or under the page's scale; false, drawing nothing, where a glyph has
    // none.
    bool draw(QPointF origin, std::string_view bytes);
    bool drawScaled(QPointF origin, std::string_view bytes);

private:
    using Glyph = TextFace::Glyph;
    using GlyphFont = TextFace::GlyphFont;

    GlyphFont& faceOf(const Glyph& glyph);
    void catchUp();
    const QImage* glyphCellOf(unsigned char b);
    bool findScaledGlyphCells(QPointF origin, std::string_view bytes, const QRect& fill);
    const QImage* scaledGlyphCellOf(unsigned char b, QPoint fraction, const QRect& cell);
    QRect scaledInkOf(unsigned char b, QPoint fraction);
    GlyphCells::ScaledStyle scaledStyle(QPoint fraction, const QRect& cell) const;

    QPainter& m_painter;
    TextFace& m_textFace;
    GlyphCells& m_cache;
    GlyphImages& m_images;
    QRect m_clip;
    QColor m_background;
    RasterPixels* m_page = nullptr;

    // The glyph cells of the font and background in use by byte (see GlyphCells).
    bool m_cellsUsable = false;
    std::array<const QImage*, 256> m_cells {};
    std::bitset<256> m_cellsKnown;
    unsigned m_cellsGeneration = 0;

    // A glyph of the text being drawn under a scale: its byte, the pixel its place lies in
    // and the fraction within it, its ink on the device, and the pixel its left edge rounds to.
    struct PlacedGlyph {
        unsigned char byte;
        QPoint pixel;
        QPoint fraction;
        QRect ink;
        int edge;
    };

    // Under a scale: the page's pixels, whether glyph cells may be copied into them, the
    // cells and inks found so far by byte, fraction and cell (see GlyphCells::findScaled and
    // GlyphCells::inkOf), and the glyphs of the text being drawn and where each cell goes.
    ScaledPixels* m_scaledPage = nullptr;
    bool m_scaledCellsUsable = false;
    // Each a table of the last found in a slot picked by its key, valid while its stamp is
    // the painter's: a miss asks GlyphCells, which keeps them all.
    struct CellSlot {
        uint64_t key = 0;
        unsigned stamp = 0;
        const QImage* cell = nullptr;
    };
    struct InkSlot {
        uint32_t key = 0;
        unsigned stamp = 0;
        QRect ink;
    };
    static constexpr int kSlotBits = 12;
    static size_t slotOf(uint64_t key);
    std::vector<CellSlot> m_scaledCells = std::vector<CellSlot>(1 << kSlotBits);
    std::vector<InkSlot> m_scaledInks = std::vector<InkSlot>(1 << kSlotBits);
    unsigned m_slotStamp = 1;
    std::vector<PlacedGlyph> m_textGlyphs;
    std::vector<std::pair<const QImage*, QPoint>> m_textCells;
};
