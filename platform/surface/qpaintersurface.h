#pragma once
// The drawing surface on a QPainter: a screen widget, a QImage or a QPrinter.

#include "drawingsettings.h"
#include "rasterpixels.h"
#include "surface.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <array>
#include <bitset>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;
class QTransform;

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
// The rows a turned text may mark past its reach, each way: the rounding of its anchor. Its
// reach (see textReach) bounds its ink at any angle with a cell height to spare already.
inline constexpr int kTurnedRowsSpare = 1;

class QPainterSurface final : public DrawingSurface {
public:
    // Draws through `painter`, which the caller keeps active for the surface's life.
    // `clip` is the clip box in device units. The pen starts at (0, 0), the brush is
    // solid in `brushColor`. newSheet calls `newSheet` (on a printer: QPrinter::newPage).
    // While the surface lives it owns the painter's pen, font and background; the caller
    // must not change them, nor clip the painter to more than `clip`. `settings` are the fast
    // paths it takes and the page it draws a band of; by default, those of the thread.
    QPainterSurface(QPainter& painter, const SurfaceDevice& device, QRect clip, QColor brushColor,
        std::function<void()> newSheet = {}, const DrawingSettings& settings = threadDrawingSettings());
    ~QPainterSurface() override;

    // Every fast path on or off for the surfaces made on this thread without drawing
    // settings of their own (see threadDrawingSettings).
    static void setFastPaths(bool on);

    // The font a pass starts with: a face and a height in device units (negative: the
    // character height without internal leading; positive: the whole cell; 0: default,
    // which is the character height of 10 points at the font resolution).
    void setStartFont(const QString& face, int32_t height);

    // The font in use (for tests and the viewer): the face asked for, at the pixel size
    // that the height rule and the cap give.
    const QFont& font() const { return m_font; }

    // The width textOut would give `text` in the font in use, without drawing it.
    int32_t textWidth(std::string_view text);
    // The rows that `text` drawn unturned can mark, from its cell's top (exclusive bottom):
    // its cell, which an opaque background fills, and its glyphs' ink, two rows more each way.
    std::pair<int, int> textRows(std::string_view text);
    // How far from its anchor the ink of `text` can reach, turned by any angle: its glyphs
    // side by side and two cell heights more. The surface draws nothing of a text whose
    // anchor is farther than this from the clip box.
    double textReach(std::string_view text);
    // The rows that `text` turned by any angle about `at` can mark (exclusive bottom).
    std::pair<int64_t, int64_t> turnedTextRows(DevicePoint at, std::string_view text);

    int32_t deviceCaps(DeviceCap cap) const override;
    DevicePoint penPosition() const override;
    void moveTo(DevicePoint p) override;
    void lineTo(DevicePoint p) override;
    void setPenWidth(int32_t width) override;
    int32_t textOut(DevicePoint at, std::string_view text) override;
    int32_t setFontSize(int32_t points) override;
    void textOutRotated(DevicePoint at, std::string_view text, int32_t escapement) override;
    void setBrushColor(Rgb color) override;
    DeviceRect clipBox() const override;
    void fillRect(const DeviceRect& r) override;
    // Lets whatever `newSheet` throws through.
    void newSheet() override;

private:
    // How a byte of text is drawn: the glyph the face has for its character (every byte
    // has one, controls included: a face without one has its missing-glyph box), and its
    // advance rounded to whole device units, at the size drawn and at the size asked for.
    struct Glyph {
        int font = -1; // index into m_glyphFonts; -1 until looked up
        quint32 index = 0;
        int drawAdvance = 0;
        int widthAdvance = 0;
        int inkTop = 0; // the rows its ink covers, from the cell's top (exclusive bottom)
        int inkBottom = 0;
    };

    void applyPen();
    void applyFont(int32_t height);
    double emPixelsFor(int32_t height) const;
    const Glyph& glyphOf(unsigned char b);
    // The glyphs of `bytes` side by side: the sum of their advances at the size drawn.
    int drawnWidth(std::string_view bytes);
    Glyph lookUpGlyph(unsigned char b);
    int addGlyphFont(const QRawFont& drawn);
    // The bytes from `first` to `end` of a text, the first at `offset` along its baseline.
    struct VisibleRun {
        size_t first = 0;
        size_t end = 0;
        double offset = 0;
    };

    std::optional<QGlyphRun> fallbackGlyph(const QString& c) const;
    void drawVisible(DevicePoint at, std::string_view bytes, int32_t tenths);
    std::optional<VisibleRun> visibleRun(
        QPointF anchor, std::string_view bytes, int32_t tenths, const QRect& clip);
    bool fillTurnedCellAsPage(
        QPointF anchor, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice);
    void drawGlyphs(
        QPointF origin, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice);
    bool fillsGlyphsAsPaths() const;
    bool drawsGlyphImages(int32_t tenths) const;
    void drawGlyphRuns(QPointF origin, std::string_view bytes);
    void drawGlyphImages(
        QPointF origin, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice);
    bool drawGlyphCells(QPointF origin, std::string_view bytes);
    const QImage* glyphCellOf(unsigned char b);
    void forgetGlyphCells();
    std::optional<uint32_t> pixelOf(const QColor& color);
    void fill(const QRect& r, const QColor& color, std::optional<uint32_t> pixel);
    bool withinLineReach(DevicePoint p) const;
    bool fillsAxisLines() const;
    std::optional<RasterPixels> pagePixels() const;
    QRect axisLinePixels(DevicePoint a, DevicePoint b) const;
    QRect withinClip(int64_t left, int64_t top, int64_t right, int64_t bottom) const;

    QPainter& m_painter;
    SurfaceDevice m_device;
    QRect m_clip;
    DrawingSettings m_settings;
    QColor m_brushColor;
    std::function<void()> m_newSheet;
    DevicePoint m_pen;
    int m_penWidth = 1;

    QString m_face;
    double m_cellPerEm = 1.0; // the face's cell height for an em of one unit
    QFont m_font;
    double m_widthScale = 1.0; // the em asked for over the em drawn
    struct GlyphFont {
        QRawFont drawn;
        QRawFont design; // the same face at an em of its design units
        int64_t imageFace; // its id in the glyph image cache; -1 until asked for
    };
    std::vector<GlyphFont> m_glyphFonts; // the face drawn, then faces for what it lacks
    std::array<Glyph, 256> m_glyphs;
    std::vector<quint32> m_runIndexes; // the glyph run being drawn
    std::vector<QPointF> m_runPositions;
    int m_ascent = 0;
    int m_cellHeight = 0;

    // The page's pixels, where they may be written directly (see RasterPixels), with the
    // pixel of each colour used so far, those of black and the brush, and the glyph cells
    // of the font and background in use by byte (see GlyphCells).
    std::optional<RasterPixels> m_raster;
    bool m_axisFills = true; // lines along an axis are filled as rectangles (see fillsAxisLines)
    std::unordered_map<QRgb, std::optional<uint32_t>> m_pixels;
    std::optional<uint32_t> m_blackPixel;
    std::optional<uint32_t> m_brushPixel;
    bool m_cellsUsable = false;
    std::array<const QImage*, 256> m_cells {};
    std::bitset<256> m_cellsKnown;
    unsigned m_cellsGeneration = 0;
};
