#pragma once
// The face that a surface's text is drawn in, measured without a painter: the face and
// size in use, capped where Qt can no longer draw it, and each byte's glyph, advance and
// ink. The QPainter surface draws with it; the page recorder, the band player and the SVG
// surface measure with it, so every surface gives a text the same width and rows.

#include "surface.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QPaintDevice;

// Font sizes out of all reason are capped where Qt can no longer draw them: the character
// cell (ascent + descent) of the font drawn is at most kMaxCellHeight device units. Qt 6.4
// keeps font metrics in a fixed-point format that wraps once an ascent or descent passes
// 16383 pixels, and takes no pixel size above 65535 at all. 16000 units are 677 mm at
// 600 dpi and 4.2 m at 96 dpi, more than a sheet, so the cap only changes a glyph that is
// larger than the page already. The height that setFontSize reports keeps the rule, and so
// does the width of a text: it is that of the size asked for.
inline constexpr int kMaxCellHeight = 16000;

// The rows a glyph's edge may mark past the bounding box of its outline, each way: its
// antialiased edge pixel and the rounding of the box.
inline constexpr int kInkRowsSpare = 2;
// The columns a glyph's edge may mark past the bounding box of its outline, each way: as
// for rows, and a column more for the hinting of its stems across.
inline constexpr int kInkColumnsSpare = 3;
// The rows a turned text may mark past its reach, each way: the rounding of its anchor. Its
// reach (see textReach) bounds its ink at any angle with a cell height to spare already.
inline constexpr int kTurnedRowsSpare = 1;

class TextFace {
public:
    // How a byte of text is drawn: the glyph the face has for its character (every byte
    // has one, controls included: a face without one has its missing-glyph box), and its
    // advance rounded to whole device units, at the size drawn and at the size asked for.
    struct Glyph {
        int font = -1; // index into the glyph fonts; -1 until looked up
        quint32 index = 0;
        int drawAdvance = 0;
        int widthAdvance = 0;
        int inkTop = 0; // the rows its ink covers, from the cell's top (exclusive bottom)
        int inkBottom = 0;
        int inkLeft = 0; // the columns its ink covers, from its origin (exclusive right)
        int inkRight = 0;
    };
    // A face the glyphs come from: the face drawn, then faces for what it lacks.
    struct GlyphFont {
        QRawFont drawn;
        QRawFont design; // the same face at an em of its design units
        int64_t imageFace; // its id in the glyph image cache; -1 until asked for
    };
    // The face at one size: the font drawn, its measures, and the glyphs looked up so far.
    // Kept for the thread and shared by its faces at that size (see FaceSizes).
    struct Size {
        QFont font;
        double widthScale = 1.0; // the em asked for over the em drawn
        int ascent = 0;
        int cellHeight = 0;
        std::vector<GlyphFont> glyphFonts; // the face drawn, then faces for what it lacks
        std::array<Glyph, 256> glyphs;
    };

    // Font sizes in points are taken at `fontDpi` device units per inch.
    explicit TextFace(int32_t fontDpi);

    // The font a pass starts with, measured on `device`: a face and a height in device units
    // (negative: the character height without internal leading; positive: the whole cell;
    // 0: default, which is the character height of 10 points at the font resolution).
    void setStartFont(const QString& face, int32_t height, const QPaintDevice& device);
    // The face in use at `points` points, measured on `device`; returns its height.
    int32_t setFontSize(int32_t points, const QPaintDevice& device);

    // The font in use: the face asked for, at the pixel size that the height rule and the
    // cap give.
    const QFont& font() const { return m_size->font; }
    int ascent() const { return m_size->ascent; }
    // The height of the character cell of the font drawn.
    int cellHeight() const { return m_size->cellHeight; }

    // The glyph of byte `b`, looked up the first time it is asked for.
    const Glyph& glyphOf(unsigned char b);
    // A glyph already looked up (by glyphOf, or by a width of a text holding it).
    const Glyph& knownGlyph(unsigned char b) const { return m_size->glyphs[b]; }
    GlyphFont& glyphFont(int i) { return m_size->glyphFonts[size_t(i)]; }

    // The width a text is given in the font in use: the sum of its advances at the size
    // asked for, wrapping as 32-bit arithmetic does.
    int32_t textWidth(std::string_view text);
    // The glyphs of `text` side by side: the sum of their advances at the size drawn.
    int drawnWidth(std::string_view text);
    // The cell of `text` drawn unturned, from its top-left corner: its glyphs side by side,
    // a cell high. An opaque background fills it; the painter, the recorder and the hiding
    // pass all take it from here.
    QSize textCell(std::string_view text) { return QSize(drawnWidth(text), cellHeight()); }
    // The rows that `text` drawn unturned can mark, from its cell's top (exclusive bottom):
    // its cell, which an opaque background fills, and its glyphs' ink, kInkRowsSpare more
    // each way.
    std::pair<int, int> textRows(std::string_view text);
    // Where `text` drawn unturned can mark, from its cell's top-left corner (exclusive right
    // and bottom): its cell, which an opaque background fills, and each glyph's ink with
    // kInkColumnsSpare and kInkRowsSpare more each way.
    struct Marks {
        int64_t left = 0;
        int64_t top = 0;
        int64_t right = 0;
        int64_t bottom = 0;
    };
    Marks textMarks(std::string_view text);
    // How far from its anchor the ink of `text` can reach, turned by any angle: its glyphs
    // side by side and two cell heights more. A surface draws nothing of a text whose
    // anchor is farther than this from its clip box.
    double textReach(std::string_view text);
    // The rows that `text` turned by any angle about `at` can mark (exclusive bottom).
    std::pair<int64_t, int64_t> turnedTextRows(DevicePoint at, std::string_view text);

private:
    void applyFont(int32_t height, const QPaintDevice& device);
    double emPixelsFor(int32_t height) const;
    Glyph lookUpGlyph(unsigned char b);
    std::optional<QGlyphRun> fallbackGlyph(const QString& c) const;
    int addGlyphFont(const QRawFont& drawn);

    int32_t m_fontDpi;
    QString m_face;
    double m_cellPerEm = 1.0; // the face's cell height for an em of one unit
    std::shared_ptr<Size> m_size; // never null
};
