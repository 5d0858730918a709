#pragma once
// The text of a QPainterSurface, drawn in its TextFace on its painter. Of a text only the
// run of characters that can show is drawn, in one of three ways: copied from glyph cells
// straight into the page's pixels (GlyphCells), copied from glyph images where Qt would fill
// the glyphs as paths (GlyphImages), or left to Qt as glyph runs.

#include "coverageblend.h"
#include "drawingsettings.h"
#include "glyphcaches.h"
#include "glyphcells.h"
#include "surface.h"
#include "textface.h"

#include <QColor>
#include <QPointF>
#include <QRect>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class PainterFacts;
class QImage;
class QPainter;
class QTransform;
class RasterPixels;
class ScaledPixels;

class TextPainter {
public:
    // Draws on `painter` in `face`, within `clip` (device units), as `settings` say, with
    // glyphs from `caches`. The painter, the face and the caches must outlive the text
    // painter; the painter's font is the face's.
    TextPainter(QPainter& painter, TextFace& face, const GlyphCaches& caches, QRect clip,
        const DrawingSettings& settings);

    // The colour of the cells' background, filled while the painter's background is opaque.
    void setBackground(QColor background);
    // The page's pixels, where glyph cells may be copied into them; null where they may not.
    // They must stay valid until the next call.
    void setPage(RasterPixels* page);
    // The page's pixels under a painter that scales the page, where glyph cells taken at the
    // scale may be copied into them; null where they may not. They must stay valid until the
    // next call.
    void setScaledPage(ScaledPixels* page);
    // The painter's state, taken this page or band (see PainterFacts): where glyph images
    // may stand in for Qt's glyphs and be blended into the page's pixels.
    void setPainterFacts(const PainterFacts& facts);
    // After the face's font changed (or the painter's transform, on a new sheet).
    void fontChanged();

    // Draws `bytes` with the top-left corner of its cell at `at`, turned by `tenths` of a
    // degree counterclockwise as seen.
    void draw(DevicePoint at, std::string_view bytes, int32_t tenths);

private:
    using Glyph = TextFace::Glyph;
    using GlyphFont = TextFace::GlyphFont;

    // The bytes from `first` to `end` of a text, the first at `offset` along its baseline.
    struct VisibleRun {
        size_t first = 0;
        size_t end = 0;
        double offset = 0;
    };

    std::optional<VisibleRun> visibleRun(
        QPointF anchor, std::string_view bytes, int32_t tenths, const QRect& clip);
    bool fillTurnedCellAsPage(
        QPointF anchor, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice);
    void drawGlyphs(
        QPointF origin, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice);
    enum class GlyphDrawing { Cached, Paths, Unsure };
    GlyphDrawing glyphDrawing() const;
    bool drawsGlyphImages(int32_t tenths) const;
    double glyphImageScale() const;
    void drawGlyphRuns(QPointF origin, std::string_view bytes);
    void drawGlyphRunsOnly(QPointF origin, std::string_view bytes);
    void drawGlyphImages(
        QPointF origin, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice);
    bool drawGlyphCells(QPointF origin, std::string_view bytes);
    const QImage* glyphCellOf(unsigned char b);
    bool drawScaledGlyphCells(QPointF origin, std::string_view bytes);
    bool findScaledGlyphCells(QPointF origin, std::string_view bytes, const QRect& fill);
    const QImage* scaledGlyphCellOf(unsigned char b, QPoint fraction, const QRect& cell);
    QRect scaledInkOf(unsigned char b, QPoint fraction);
    GlyphCells::ScaledStyle scaledStyle(QPoint fraction, const QRect& cell) const;
    void forgetGlyphCells();

    QPainter& m_painter;
    TextFace& m_textFace;
    GlyphCaches m_caches;
    QRect m_clip;
    DrawingSettings m_settings;
    QColor m_background;
    RasterPixels* m_page = nullptr;
    // Where glyph images are blended into the page's pixels (see CoverageBlend::forDevice);
    // none where the painter draws them.
    std::optional<CoverageBlend> m_coverageBlend;
    bool m_rastersPlainText = false; // see PainterFacts::rastersPlainText

    std::vector<quint32> m_runIndexes; // the glyph run being drawn
    std::vector<QPointF> m_runPositions;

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
