#pragma once
// The drawing surface on a QPainter: a screen widget, a QImage or a QPrinter. It draws
// lines and fills, and its text in a TextFace.

#include "drawingsettings.h"
#include "rasterpixels.h"
#include "scaledpixels.h"
#include "surface.h"
#include "textface.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRect>
#include <QString>

#include <bitset>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;
class QTransform;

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

    // The font a pass starts with (see TextFace::setStartFont).
    void setStartFont(const QString& face, int32_t height);

    // The font in use (for tests and the viewer): the face asked for, at the pixel size
    // that the height rule and the cap give.
    const QFont& font() const { return m_textFace.font(); }
    // The face the surface's text is drawn in, to measure a text without drawing it.
    TextFace& textFace() { return m_textFace; }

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
    using Glyph = TextFace::Glyph;
    using GlyphFont = TextFace::GlyphFont;

    void applyPen();
    // After the face changed its font: the painter takes it, and the glyph cells go.
    void fontChanged();
    // The bytes from `first` to `end` of a text, the first at `offset` along its baseline.
    struct VisibleRun {
        size_t first = 0;
        size_t end = 0;
        double offset = 0;
    };

    void drawVisible(DevicePoint at, std::string_view bytes, int32_t tenths);
    std::optional<VisibleRun> visibleRun(
        QPointF anchor, std::string_view bytes, int32_t tenths, const QRect& clip);
    bool fillTurnedCellAsPage(
        QPointF anchor, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice);
    void drawGlyphs(
        QPointF origin, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice);
    bool fillsGlyphsAsPaths() const;
    bool drawsGlyphImages(int32_t tenths) const;
    double glyphImageScale() const;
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
    std::optional<ScaledPixels> scaledPagePixels() const;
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

    TextFace m_textFace;
    std::vector<quint32> m_runIndexes; // the glyph run being drawn
    std::vector<QPointF> m_runPositions;

    // The page's pixels, where they may be written directly (see RasterPixels), with the
    // pixel of each colour used so far, those of black and the brush, and the glyph cells
    // of the font and background in use by byte (see GlyphCells).
    std::optional<RasterPixels> m_raster;
    bool m_axisFills = true; // lines along an axis are filled as rectangles (see fillsAxisLines)
    // The page's pixels where the painter scales the page (a zoom, a device pixel ratio):
    // fills and lines along an axis written directly (see ScaledPixels).
    std::optional<ScaledPixels> m_scaled;
    std::unordered_map<QRgb, std::optional<uint32_t>> m_pixels;
    std::optional<uint32_t> m_blackPixel;
    std::optional<uint32_t> m_brushPixel;
    bool m_cellsUsable = false;
    std::array<const QImage*, 256> m_cells {};
    std::bitset<256> m_cellsKnown;
    unsigned m_cellsGeneration = 0;
};
