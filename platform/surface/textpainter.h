#pragma once
// The text of a QPainterSurface, drawn in its TextFace on its painter. Of a text only the
// run of characters that can show is drawn, in one of three ways: copied from glyph cells
// straight into the page's pixels (GlyphCellDrawer), copied from glyph images where Qt would
// fill the glyphs as paths (GlyphImages), or left to Qt as glyph runs.

#include "coverageblend.h"
#include "drawingsettings.h"
#include "glyphcaches.h"
#include "glyphcelldrawer.h"
#include "surface.h"
#include "textface.h"

#include <QColor>
#include <QPointF>
#include <QRect>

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
    bool drawsGlyphImages(int32_t tenths) const;
    double glyphImageScale() const;
    void drawGlyphRuns(QPointF origin, std::string_view bytes);
    void drawGlyphRunsOnly(QPointF origin, std::string_view bytes);
    void drawGlyphImages(
        QPointF origin, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice);

    QPainter& m_painter;
    TextFace& m_textFace;
    GlyphCaches m_caches;
    QRect m_clip;
    DrawingSettings m_settings;
    QColor m_background;
    // Where glyph images are blended into the page's pixels (see CoverageBlend::forDevice);
    // none where the painter draws them.
    std::optional<CoverageBlend> m_coverageBlend;
    bool m_rastersPlainText = false; // see PainterFacts::rastersPlainText

    std::vector<quint32> m_runIndexes; // the glyph run being drawn
    std::vector<QPointF> m_runPositions;

    // The glyph cells, copied straight into the page's pixels where every glyph has one.
    GlyphCellDrawer m_cellDrawer;
};
