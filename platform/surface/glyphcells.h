#pragma once
// Small glyphs kept as the cells they fill on a raster page.
//
// Text on an opaque background is drawn by filling its cell with the background and then
// the glyph on it. Where a glyph's ink stays within its own cell (its advance wide, the
// font's height tall), the pixels of that cell depend on nothing else: the glyph is drawn
// once, by Qt itself, on an image of the page's format filled with the background, and
// copying that image gives exactly the pixels Qt would draw. A glyph whose ink reaches
// past its cell has none, and the text it is in is left to Qt.
//
// Under a scale (a zoom, a device pixel ratio) a glyph's place on the device falls anywhere
// within a pixel. Qt places a glyph by that place in 26.6 fixed point: the pixel it lies in
// and the fraction within it pick both where the glyph's pixels go and which of its images
// Qt draws. So a scaled cell is kept for one fraction and one scale: drawn by Qt at that
// same fraction and scale, it is what Qt draws at any place of that fraction, moved by
// whole pixels. Its pixels are given relative to the pixel the glyph's place lies in.
//
// Each drawing thread has a cache of its own of at most kGlyphCellBudget bytes, counting
// every entry (glyphs without a cell included); when it is full it is emptied and fills
// again.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRawFont>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

inline constexpr qsizetype kGlyphCellBudget = 16 * 1024 * 1024;

class GlyphCells {
public:
    // The calling thread's cache: made on the thread's first use, gone with the thread, and
    // used by no other.
    static GlyphCells& forThisThread();

    // What a cell is drawn with besides its glyph.
    struct Style {
        QSize cell; // the glyph's advance by the font's height
        int ascent = 0; // from the cell's top to the baseline
        QColor background; // opaque
        QImage::Format format = QImage::Format_RGB32;
        QPainter::RenderHints hints;
    };

    // The cell of glyph `index` of `font` (whose id is `face`): null when its ink reaches
    // past the cell. Valid until the cache is emptied, which changes generation().
    const QImage* find(const QRawFont& font, int64_t face, quint32 index, const Style& style);

    // What a cell under a scale is drawn with besides its glyph.
    struct ScaledStyle {
        double scale = 1; // from the font's pixels to the device's, the same both ways
        QPoint fraction; // the glyph's place within its pixel, in 64ths, 0 to 63 each way
        QRect cell; // the cell's pixels, relative to the pixel the glyph's place lies in
        QColor background; // opaque
        QImage::Format format = QImage::Format_RGB32;
        QPainter::RenderHints hints;
    };

    // The cell of glyph `index` of `font` (whose id is `face`) under a scale: null when its
    // ink reaches past the cell. Valid until the cache is emptied, which changes generation().
    const QImage* findScaled(const QRawFont& font, int64_t face, quint32 index, const ScaledStyle& style);

    // The pixels that glyph `index` of `font` inks under `style`'s scale, fraction and hints
    // (its cell, background and format aside), relative to the pixel the glyph's place lies
    // in; empty where it inks none. Where the ink of glyphs side by side lies apart, their
    // cells can be cut between them.
    QRect inkOf(const QRawFont& font, int64_t face, quint32 index, const ScaledStyle& style);

    unsigned generation() const { return m_generation; }

    // What the cache holds, in bytes, and at most may hold.
    qsizetype bytes() const { return m_bytes; }
    qsizetype budget() const { return m_budget; }
    void setBudget(qsizetype bytes) { m_budget = bytes; }

    // Empties the cache.
    void clear();

private:
    struct Key {
        int64_t face;
        quint32 index;
        int width;
        int height;
        int ascent;
        QRgb background;
        int format;
        int hints;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept
        {
            return qHashMulti(
                0, k.face, k.index, k.width, k.height, k.ascent, k.background, k.format, k.hints);
        }
    };

    struct ScaledKey {
        int64_t face;
        quint32 index;
        double scale;
        int fractionX;
        int fractionY;
        int left;
        int top;
        int width;
        int height;
        QRgb background;
        int format;
        int hints;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const noexcept
        {
            return qHashMulti(0, k.face, k.index, k.scale, k.fractionX, k.fractionY, k.left, k.top, k.width,
                k.height, k.background, k.format, k.hints);
        }
    };

    struct InkKey {
        int64_t face;
        quint32 index;
        double scale;
        int fractionX;
        int fractionY;
        int hints;
        bool operator==(const InkKey&) const = default;
    };
    struct InkKeyHash {
        size_t operator()(const InkKey& k) const noexcept
        {
            return qHashMulti(0, k.face, k.index, k.scale, k.fractionX, k.fractionY, k.hints);
        }
    };

    template <typename Cells, typename CellKey>
    const QImage* keep(std::optional<QImage> made, Cells& cells, const CellKey& key);

    std::unordered_map<Key, std::unique_ptr<const QImage>, KeyHash> m_cells; // null: ink past the cell
    std::unordered_map<ScaledKey, std::unique_ptr<const QImage>, ScaledKeyHash> m_scaledCells;
    std::unordered_map<InkKey, QRect, InkKeyHash> m_inks;
    qsizetype m_bytes = 0;
    qsizetype m_budget = kGlyphCellBudget;
    unsigned m_generation = 0;
};
