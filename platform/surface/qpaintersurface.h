#pragma once
// The drawing surface on a QPainter: a screen widget, a QImage or a QPrinter. It draws
// lines and fills itself, and hands its text to a TextPainter, which draws it in the
// surface's TextFace.

#include "drawingsettings.h"
#include "glyphcaches.h"
#include "painterfacts.h"
#include "rasterpixels.h"
#include "scaledpixels.h"
#include "surface.h"
#include "textface.h"
#include "textpainter.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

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
    // While the surface lives it owns the painter's pen, brush, font and background; the caller
    // must not change them, nor clip the painter to more than `clip`. `settings` are the fast
    // paths it takes and the page it draws a band of; by default, every fast path on and a
    // whole page.
    QPainterSurface(QPainter& painter, const SurfaceDevice& device, QRect clip, QColor brushColor,
        std::function<void()> newSheet = {}, const DrawingSettings& settings = {});
    // The same with the painter's state taken already this page or band (see PainterFacts),
    // drawing glyphs from the caches of the thread's owner (by default, the thread's own).
    QPainterSurface(QPainter& painter, const PainterFacts& facts, const GlyphCaches& caches,
        const SurfaceDevice& device, QRect clip, QColor brushColor, std::function<void()> newSheet,
        const DrawingSettings& settings);
    ~QPainterSurface() override;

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
    void applyPen();
    // After the face changed its font: the painter and the text painter take it.
    void fontChanged();
    RasterPixels* page() { return m_raster ? &*m_raster : nullptr; }
    ScaledPixels* scaledPage() { return m_scaled ? &*m_scaled : nullptr; }
    std::optional<uint32_t> pixelOf(const QColor& color);
    void fill(const QRect& r, const QColor& color, std::optional<uint32_t> pixel);
    bool withinLineReach(DevicePoint p) const;
    bool fillsAxisLines() const;
    std::optional<RasterPixels> pagePixels() const;
    std::optional<ScaledPixels> scaledPagePixels() const;
    QRect axisLinePixels(DevicePoint a, DevicePoint b) const;
    void recordLine(const QRect& pixels, bool horizontal);

    QPainter& m_painter;
    PainterFacts m_facts; // as the page or band began
    SurfaceDevice m_device;
    QRect m_clip;
    DrawingSettings m_settings;
    QColor m_brushColor;
    std::function<void()> m_newSheet;
    DevicePoint m_pen;
    int m_penWidth = 1;

    TextFace m_textFace;

    // The page's pixels, where they may be written directly (see RasterPixels), with the
    // pixel of each colour used so far, and those of black and the brush.
    std::optional<RasterPixels> m_raster;
    bool m_axisFills = true; // lines along an axis are filled as rectangles (see fillsAxisLines)
    bool m_recordsPicture = false; // ... with a hairline along them (see recordLine)
    bool m_hairlinePen = false; // the painter's pen is the hairline's, not the surface's
    // The page's pixels where the painter scales the page (a zoom, a device pixel ratio):
    // fills and lines along an axis written directly (see ScaledPixels).
    std::optional<ScaledPixels> m_scaled;
    std::unordered_map<QRgb, std::optional<uint32_t>> m_pixels;
    std::optional<uint32_t> m_blackPixel;
    std::optional<uint32_t> m_brushPixel;

    TextPainter m_text; // after the face and the page's pixels, which it draws in and on
};
