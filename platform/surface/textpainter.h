#pragma once
// The text of a QPainterSurface, drawn in its TextFace on its painter. Of a text only the
// run of characters that can show is drawn, in one of three ways, each a drawer of its own:
// copied from glyph cells straight into the page's pixels (GlyphCellDrawer), blended from
// glyph images where Qt would fill the glyphs as paths (GlyphImageDrawer), or left to Qt as
// glyph runs (GlyphRunDrawer). The text painter culls, fills the cell's background and
// chooses the way.

#include "drawingsettings.h"
#include "glyphcaches.h"
#include "glyphcelldrawer.h"
#include "glyphimagedrawer.h"
#include "glyphrundrawer.h"
#include "surface.h"
#include "textface.h"

#include <QColor>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <optional>
#include <string_view>

class PainterFacts;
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

    QPainter& m_painter;
    TextFace& m_textFace;
    QRect m_clip;
    DrawingSettings m_settings;
    QColor m_background;

    // The ways of drawing a text's glyphs, tried in this order: the glyph cells, copied
    // straight into the page's pixels where every glyph has one; the glyph images, where Qt
    // would fill the glyphs as paths; Qt's own glyph runs.
    GlyphCellDrawer m_cellDrawer;
    GlyphRunDrawer m_runDrawer;
    GlyphImageDrawer m_imageDrawer;
};
