#pragma once
// Text drawn from glyph images (GlyphImages) where Qt would fill its glyphs as paths: each
// glyph's coverage blended into the page's pixels (CoverageBlend) or drawn by the painter,
// and a glyph too large to keep left to the glyph runs. One of the ways a TextPainter draws.

#include "coverageblend.h"
#include "drawingsettings.h"
#include "textface.h"

#include <QPointF>
#include <QRect>

#include <cstdint>
#include <optional>
#include <string_view>

class GlyphImages;
class GlyphRunDrawer;
class PainterFacts;
class QPainter;
class QTransform;

class GlyphImageDrawer {
public:
    // Draws on `painter` in `face` within `clip` (device units), as `settings` say, with
    // images from `cache`, falling back on `runs`. All must outlive the drawer.
    GlyphImageDrawer(QPainter& painter, TextFace& face, GlyphImages& cache, GlyphRunDrawer& runs, QRect clip,
        const DrawingSettings& settings);

    // The painter's facts, taken this page or band: whether the images may stand in for
    // Qt's glyphs at all, and where they are blended into the page's pixels.
    void setPainterFacts(const PainterFacts& facts);

    // Whether the images stand in for the glyphs of a text turned by `tenths` as the painter
    // is now.
    bool draws(int32_t tenths) const;
    // Draws `bytes` with the top-left corner of its cell at `origin`, the painter turned by
    // `tenths`; `surfaceToDevice` takes the surface's coordinates to the device's pixels.
    void draw(QPointF origin, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice);

private:
    using Glyph = TextFace::Glyph;
    using GlyphFont = TextFace::GlyphFont;

    double scale() const;

    QPainter& m_painter;
    TextFace& m_textFace;
    GlyphImages& m_cache;
    GlyphRunDrawer& m_runs;
    QRect m_clip;
    DrawingSettings m_settings;
    // Where glyph images are blended into the page's pixels (see CoverageBlend::forDevice);
    // none where the painter draws them.
    std::optional<CoverageBlend> m_coverageBlend;
    bool m_rastersPlainText = false; // see PainterFacts::rastersPlainText
};
